/*
 * Leads the player through a phase of steps on the menu pages, one step at a time. When the home
 * page is shown, the qualified phase starts and NextStep finds the first open step; SetupStep then
 * resolves its target, runs its start actions and arms a trigger on the target's control. The
 * trigger completes the step and leads back to NextStep, until CompletePhase reports the phase.
 * Between these events Update watches the target: a lost one is resolved again, and with
 * `useSuspension` a step on a hidden page waits in Suspend.
 */
#include "onboarding/onboard_manager.h"

#include <algorithm>

#include "core/game_manager.h"
#include "economy/inventory_manager.h"
#include "platform/log.h"
#include "ui/popup.h"

namespace onboarding {
namespace {

using platform::Logger;
using platform::RectTransform;

// These two ids must match the configured phase and step; otherwise the popup keeps its own texts.
constexpr std::string_view kPurchasePhase = "phase-purchase";
constexpr std::string_view kPurchasePopupStep = "step2-popup";

// The live element at `path` below `root`: each part takes the first child of that name that
// is active and not being destroyed, so a list rebuilt this frame yields its new row.
RectTransform* FindLive(RectTransform& root, std::string_view path) {
    // An empty path finds nothing, not the root itself, so a step without a target name counts as
    // having no target.
    if (path.empty()) {
        return nullptr;
    }
    platform::Transform* at = &root.transform();
    while (at != nullptr && !path.empty()) {
        // "List/Row" first gives the part "List" and leaves "Row"; the last part has no slash and
        // leaves nothing. Empty parts, as from a double slash, are skipped.
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) {
            continue;
        }
        const auto children = at->children();
        const auto found =
            std::find_if(children.begin(), children.end(), [part](platform::Transform* child) {
                const platform::GameObject& object = child->gameObject();
                return object.name() == part && object.activeSelf() && !object.isDestroying();
            });
        // The first match is final: when the rest of the path is not below it, later siblings of
        // the same name are not tried.
        at = found == children.end() ? nullptr : *found;
    }
    return at != nullptr ? at->gameObject().GetComponent<RectTransform>() : nullptr;
}

// The newest popup below `root` that is neither hiding nor being destroyed.
ui::Popup* OpenPopupBelow(RectTransform& root) {
    const std::vector<ui::Popup*> popups = root.gameObject().GetComponentsInChildren<ui::Popup>();
    // Searched from the back, so a later popup wins over an earlier one that is also open.
    const auto open = std::find_if(popups.rbegin(), popups.rend(), [](const ui::Popup* popup) {
        return !popup->isHiding() && !popup->gameObject().isDestroying();
    });
    return open == popups.rend() ? nullptr : *open;
}

std::string SelectableKind(const platform::Selectable& control) {
    if (dynamic_cast<const platform::Slider*>(&control) != nullptr) {
        return "Slider";
    }
    return "Selectable";
}

}  // namespace

void OnboardManager::OnEnable() {
    if (ui::Page* page = homePage.Get()) {
        homeShown_ =
            page->OnShown.Subscribe([self = platform::Handle<OnboardManager>(this)](ui::Page&) {
                if (OnboardManager* manager = self.Get()) {
                    manager->OnHomeShown();
                }
            });
    }
}

void OnboardManager::OnDisable() {
    homeShown_.Reset();
    // Enabling again does not resume the step by itself; the next showing of the home page starts
    // the phase again.
    Disarm();
}

void OnboardManager::Update() {
    OnboardStep* step = MutableCurrentStep();
    // Disarm clears `stepSet_` and a finished SetupStep sets it, so a suspended step is not
    // examined here and keeps waiting for its page.
    if (!stepSet_ || step == nullptr) {
        return;
    }
    RectTransform* target = step->resolvedTarget.Get();
    if (target == nullptr) {
        Logger::LogWarning("Step '" + step->stepId + "' lost its target; setting it up again");
        // If the target cannot be found again either, SetupStep completes the step, so the warning
        // does not repeat every frame.
        SetupStep(*step);
        return;
    }
    // The page was closed under the step (the back gesture): the menu is free again until the
    // page is back, rather than dark with a hole onto whatever lies beneath.
    if (useSuspension) {
        ui::Page* page = target->GetComponentInParent<ui::Page>();
        // A target that lies in no page has nothing to wait for and is left alone.
        if (page != nullptr && !page->IsVisible()) {
            Suspend(*page);
        }
    }
}

platform::Selectable* OnboardManager::CurrentControl() const {
    const OnboardStep* step = CurrentStep();
    // Without an active trigger no control is reported, which covers suspended steps and controls
    // ArmTrigger does not support.
    if (step == nullptr || !trigger_.active()) {
        return nullptr;
    }
    RectTransform* target = step->resolvedTarget.Get();
    return target != nullptr ? target->GetComponentInChildren<platform::Selectable>() : nullptr;
}

std::optional<int> OnboardManager::ReportedStep() const {
    if (CurrentStep() == nullptr) {
        return std::nullopt;
    }
    return currentStepIndex_;
}

void OnboardManager::OnHomeShown() {
    const std::optional<std::string> qualified =
        qualifiedPhase ? qualifiedPhase() : std::optional<std::string>{};
    if (!qualified) {
        return;
    }
    const auto it = std::find_if(phases.begin(), phases.end(), [&](const OnboardPhase& phase) {
        return phase.phaseId == *qualified;
    });
    if (it == phases.end()) {
        Logger::LogWarning("Phase with ID " + *qualified + " not found!");
        return;
    }
    // Showing the home page again restarts the phase from its first step; NextStep then passes
    // over those already completed.
    StartPhase(static_cast<int>(it - phases.begin()));
}

void OnboardManager::StartPhase(int phaseIndex) {
    // Whatever was armed or waiting belongs to the run being replaced.
    Disarm();
    // Any index outside the list ends the onboarding: -1 makes CurrentPhase and CurrentStep return
    // null from then on.
    if (phaseIndex < 0 || phaseIndex >= static_cast<int>(phases.size())) {
        currentPhaseIndex_ = -1;
        currentStepIndex_ = 0;
        Logger::Log("All onboarding phases completed!");
        HideElements();
        return;
    }
    currentPhaseIndex_ = phaseIndex;
    currentStepIndex_ = 0;
    Logger::Log("Starting phase '" + phases[static_cast<std::size_t>(phaseIndex)].phaseId + "'");
    NextStep();
}

OnboardPhase* OnboardManager::CurrentPhase() {
    if (currentPhaseIndex_ < 0 || currentPhaseIndex_ >= static_cast<int>(phases.size())) {
        return nullptr;
    }
    return &phases[static_cast<std::size_t>(currentPhaseIndex_)];
}

OnboardStep* OnboardManager::MutableCurrentStep() {
    OnboardPhase* phase = CurrentPhase();
    if (phase == nullptr || currentStepIndex_ < 0 ||
        currentStepIndex_ >= static_cast<int>(phase->steps.size())) {
        return nullptr;
    }
    return &phase->steps[static_cast<std::size_t>(currentStepIndex_)];
}

const OnboardStep* OnboardManager::CurrentStep() const {
    // The cast lets both lookups share one set of bounds checks; the mutable one changes nothing
    // itself.
    return const_cast<OnboardManager*>(this)->MutableCurrentStep();
}

void OnboardManager::NextStep() {
    OnboardPhase* phase = CurrentPhase();
    if (phase == nullptr) {
        return;
    }
    // Passes over completed steps: with the first two of three done, the index goes from 0 to 2
    // and the third is set up. Running off the end completes the phase.
    while (true) {
        HideElements();
        if (currentStepIndex_ >= static_cast<int>(phase->steps.size())) {
            CompletePhase();
            return;
        }
        OnboardStep& step = phase->steps[static_cast<std::size_t>(currentStepIndex_)];
        if (!step.IsCompleted) {
            Logger::Log("Starting step '" + step.stepId + "'");
            SetupStep(step);
            return;
        }
        Logger::Log("Step '" + step.stepId + "' already completed. Skipping!");
        ++currentStepIndex_;
    }
}

void OnboardManager::SetupStep(OnboardStep& step) {
    // A step set up again (home shown again, its page shown at last) must not leave the
    // earlier trigger armed beside the new one.
    Disarm();
    RectTransform* target = ResolveTarget(step);
    step.resolvedTarget = platform::Handle<RectTransform>(target);
    if (target == nullptr) {
        Logger::LogError("Step '" + step.stepId + "' is missing a valid target element reference");
        // A missing target is passed over as completed, so it does not hold up the rest of the
        // phase. Neither `onStart` nor `onComplete` runs for such a step. CompleteStep leads
        // through NextStep back into this method for the next step.
        CompleteStep();
        return;
    }
    // Tested before `onStart`, so the start actions wait until the page is visible. They run again
    // whenever the step is set up again.
    if (useSuspension) {
        ui::Page* page = target->GetComponentInParent<ui::Page>();
        if (page != nullptr && !page->IsVisible()) {
            Suspend(*page);
            return;
        }
    }
    OnboardStep::Run(step.onStart);
    // An action may have moved the onboarding on; only the step still current goes on.
    if (MutableCurrentStep() != &step) {
        return;
    }
    if (step.targetMode != TargetMode::Popup) {
        if (OnboardUIHandler* handler = uiHandler.Get()) {
            handler->UpdateElements(step);
        }
    }
    ArmTrigger(step);
    // Set last, so Update starts watching only once the target, the start actions and the trigger
    // are done.
    stepSet_ = true;
    Logger::Log("Step '" + step.stepId + "' set");
}

RectTransform* OnboardManager::ResolveTarget(OnboardStep& step) {
    // Always from the configured element: a target found earlier may be a row or popup that
    // has been replaced since.
    RectTransform* root = step.targetElement.Get();
    if (root == nullptr) {
        return nullptr;
    }
    switch (step.targetMode) {
        case TargetMode::Static:
        case TargetMode::Tooltip:
            return root;
        case TargetMode::Dynamic:
            return FindLive(*root, step.targetName);
        case TargetMode::Popup: {
            ui::Popup* popup = OpenPopupBelow(*root);
            // With no popup open, the name is looked up below the root, as for a dynamic target.
            if (popup == nullptr) {
                return FindLive(*root, step.targetName);
            }
            // The guided purchase cannot be declined.
            popup->DismissButtons(false, true);
            const OnboardPhase* phase = CurrentPhase();
            if (phase != nullptr && phase->phaseId == kPurchasePhase &&
                step.stepId == kPurchasePopupStep) {
                popup->UpdateTexts(std::nullopt, std::nullopt, step.message);
            }
            // Popups share one name: a path through it means the popup just found, not an
            // older one still fading out.
            const std::string& name = popup->gameObject().name();
            const std::string_view path = step.targetName;
            // For a popup named "Popup", the path "Popup/Buy" looks for "Buy" inside it.
            // "PopupFrame/Buy" does not match, because the character after the name is not a
            // slash, and is looked up from the root.
            if (path.size() > name.size() && path.starts_with(name) && path[name.size()] == '/') {
                if (auto* rect = popup->GetComponent<RectTransform>()) {
                    return FindLive(*rect, path.substr(name.size() + 1));
                }
            }
            return FindLive(*root, path);
        }
    }
    return nullptr;
}

void OnboardManager::Suspend(ui::Page& page) {
    // Must come before the subscription below: Disarm resets `suspension_` and would drop the new
    // wait.
    Disarm();
    HideElements();
    suspension_ =
        page.OnShown.Subscribe([self = platform::Handle<OnboardManager>(this)](ui::Page&) {
            OnboardManager* manager = self.Get();
            if (manager == nullptr) {
                return;
            }
            // Ends the wait after one showing of the page. SetupStep may suspend again and store a
            // new subscription here, so the reset has to come first.
            manager->suspension_.Reset();
            if (OnboardStep* step = manager->MutableCurrentStep();
                step != nullptr && !step->IsCompleted) {
                manager->SetupStep(*step);
            }
        });
}

void OnboardManager::ArmTrigger(OnboardStep& step) {
    RectTransform* target = step.resolvedTarget.Get();
    platform::Selectable* control =
        target != nullptr ? target->GetComponentInChildren<platform::Selectable>() : nullptr;
    // A target without a control below it gets no trigger.
    if (control == nullptr) {
        return;
    }
    const platform::Handle<OnboardManager> self(this);
    // The step the trigger belongs to: a trigger that outlived its step (it never should)
    // completes nothing.
    const OnboardStep* armedFor = &step;
    // Shared by buttons and toggles. Steps are told apart by address, so `phases` and their step
    // lists must not be resized while a trigger is armed.
    const auto complete = [self, armedFor] {
        OnboardManager* manager = self.Get();
        if (manager == nullptr) {
            return;
        }
        // Released before the actions run, so a second click during them cannot complete the step
        // twice.
        manager->trigger_.Reset();
        OnboardStep* current = manager->MutableCurrentStep();
        if (current != armedFor) {
            return;
        }
        OnboardStep::Run(current->onComplete);
        // The completion actions may have started another phase or step; completing now would then
        // mark the wrong one.
        if (manager->MutableCurrentStep() == armedFor) {
            manager->CompleteStep();
        }
    };
    if (auto* button = dynamic_cast<platform::Button*>(control)) {
        trigger_ = button->onClick.Subscribe(complete);
    } else if (auto* toggle = dynamic_cast<platform::Toggle*>(control)) {
        trigger_ = toggle->onValueChanged.Subscribe([complete](bool on) {
            // Only a change to on counts; switching off leaves the trigger armed.
            if (on) {
                complete();
            }
        });
    } else {
        Logger::LogWarning("Unsupported Selectable type " + SelectableKind(*control) +
                           " in OnboardStep completion trigger.");
    }
}

void OnboardManager::Disarm() {
    // Leaves the indices and the visible elements alone: callers that end or pause a step must
    // hide the elements themselves.
    stepSet_ = false;
    trigger_.Reset();
    suspension_.Reset();
}

void OnboardManager::CompleteStep() {
    OnboardStep* step = MutableCurrentStep();
    if (step == nullptr) {
        return;
    }
    Disarm();
    Logger::Log("Step '" + step->stepId + "' completed");
    if (OnboardUIHandler* handler = uiHandler.Get()) {
        handler->RestoreScroll();
    }
    // The flag makes NextStep pass over this step when the phase is started again; the index moves
    // on for the current run.
    step->IsCompleted = true;
    ++currentStepIndex_;
    NextStep();
}

void OnboardManager::CompletePhase() {
    OnboardPhase* phase = CurrentPhase();
    if (phase == nullptr || !phase->IsCompleted()) {
        return;
    }
    Disarm();
    Logger::Log("All steps in phase '" + phase->phaseId + "' completed");
    // Copied out, so the id stays valid even if the callback alters `phases`.
    const std::string phaseId = phase->phaseId;
    // Cleared before the callback, which therefore finds no phase or step current.
    currentPhaseIndex_ = -1;
    currentStepIndex_ = 0;
    if (markPhaseCompleted) {
        markPhaseCompleted(phaseId);
    }
    HideElements();
}

void OnboardManager::RollbackPurchase(std::string_view itemId) {
    economy::InventoryManager* inventory = economy::InventoryManager::Instance();
    // Tested before any refund, so an item the player does not own pays nothing out.
    if (inventory == nullptr || !inventory->IsItemPurchased(itemId)) {
        return;
    }
    const economy::Item* item = inventory->GetItemById(itemId);
    core::GameManager* manager = core::GameManager::Instance();
    if (item == nullptr || manager == nullptr) {
        // Taking the item back without its price would cost the player what they paid.
        Logger::LogError("[Onboarding] Cannot roll back " + std::string(itemId) +
                         ": no refund possible.");
        return;
    }
    // Returns the item's listed cost in its own currency, with every currency but Gem going to
    // coins: an item costing 50 coins adds 50 coins and takes one item away.
    if (item->currency == economy::CurrencyType::Gem) {
        manager->UpdateTotalGems(item->cost, "onboarding");
    } else {
        manager->UpdateTotalCoins(item->cost, "onboarding");
    }
    // Saves the refund with the removal, and empties a slot left without the item.
    inventory->RemoveItem(itemId, 1);
    Logger::Log("[Onboarding] Rolled back purchase: " + std::string(itemId));
}

void OnboardManager::HideElements() {
    if (OnboardUIHandler* handler = uiHandler.Get()) {
        // Hides the elements whichever step showed them, so it can be called when nothing is
        // shown.
        handler->ToggleElements(false);
        // Nothing stays frozen while nothing is shown.
        handler->RestoreScroll();
    }
}

}  // namespace onboarding
