/*
 * Runs the tutorial as a sequence of prompts, each left by the matching game event. `Awake`
 * registers the scene's tiles, `OnEnable` subscribes to the events, and `Start` checks the game
 * state and the step list before `StartTutorial` opens the handlers through `started_`. Each
 * handler compares `step_` with its own step, so an action out of turn changes nothing, and
 * `Advance` shows the next prompt. The last prompt locks the input and runs `EndRoutine`, which
 * brings up the end button. `EndTutorial` saves the flag and hands over to the game scene.
 */
#include "onboarding/tutorial_manager.h"

#include <cmath>
#include <limits>
#include <string>

#include "core/events.h"
#include "core/game_manager.h"
#include "core/game_state.h"
#include "core/scene_loader.h"
#include "core/scene_name.h"
#include "platform/log.h"
#include "platform/state_report.h"
#include "player/hold_button.h"
#include "player/input_manager.h"
#include "ui/ui_animation_helper.h"
#include "world/ld.h"

namespace onboarding {

void TutorialManager::Awake() {
    // Has to precede the loop, which fills `tiles` and raises `spawnCount` anew.
    world::LD::ResetGenerationData();
    platform::GameObject* container = tilesContainer.Get();
    if (container == nullptr) {
        return;
    }
    for (platform::Transform* child : container->transform().children()) {
        // Tiles are one unit wide and stand at their step's x; halves go to the even step
        // (nearbyint under the default rounding mode), so 2.5 is step 2 and 3.5 step 4.
        const float x = child->position().x;
        const double rounded = std::nearbyint(static_cast<double>(x));
        // Written as a negation so that NaN, which fails the comparison, is skipped as well; so is
        // a tile at -0.6, which rounds to -1. The upper bound keeps the cast below in range.
        if (!(rounded >= 0.0) || rounded > std::numeric_limits<std::int32_t>::max()) {
            continue;
        }
        world::LD::tiles.UpsertTile(static_cast<std::int32_t>(rounded), child->gameObject());
        ++world::LD::spawnCount;
    }
}

void TutorialManager::OnEnable() {
    onDefense_ = core::Events::onDefense.Subscribe(*this, &TutorialManager::OnDefense);
    onAttack_ = core::Events::onAttack.Subscribe(*this, &TutorialManager::OnAttack);
    onJump_ = core::Events::onJump.Subscribe(*this, &TutorialManager::OnJump);
    onStep_ = core::Events::onStep.Subscribe(*this, &TutorialManager::OnStep);
    stateReportId_ = platform::StateReport::Add([this](nlohmann::ordered_json& state) {
        state["tutorial"] = {{"step", step_}};
    });
}

void TutorialManager::OnDisable() {
    onDefense_.Reset();
    onAttack_.Reset();
    onJump_.Reset();
    onStep_.Reset();
    // The report's callback holds `this`, so it has to be removed before the manager goes away.
    platform::StateReport::Remove(stateReportId_);
    stateReportId_ = -1;
}

void TutorialManager::OnDestroy() {
    StopPulse();
}

void TutorialManager::Start() {
    if (core::GameManager::State() != core::GameState::Tutorial) {
        return;
    }
    if (!hasValidSteps()) {
        // Reading past a short list, or never reaching the end of a long one, would leave the
        // player stuck; the end button still takes them on to the run.
        platform::Logger::LogError("[Tutorial] The tutorial needs exactly " +
                                   std::to_string(kStepCount) + " steps but has " +
                                   std::to_string(tutorialSteps.size()) +
                                   "; going straight to its end.");
        if (ui::CutoutMask* mask = cutoutMask.Get()) {
            mask->SwitchOff();
        }
        LockInput();
        StartRoutine(EndRoutine());
        return;
    }
    StartTutorial();
}

// Indexes `tutorialSteps` without a check, so the list must have passed `hasValidSteps`; the
// callers are `StartTutorial` and handlers behind `started_`, which is set there.
player::HoldButton* TutorialManager::WalkJumpButton() const {
    platform::GameObject* element =
        tutorialSteps[static_cast<std::size_t>(kHoldStep)].highlightElement.Get();
    return element != nullptr ? element->GetComponent<player::HoldButton>() : nullptr;
}

void TutorialManager::StartTutorial() {
    platform::Logger::Log("Tutorial Started!");
    started_ = true;
    // Until the jump is taught its button (and its keys) stays off, so no one hops ahead
    // along the short strip.
    if (player::HoldButton* hold = WalkJumpButton()) {
        hold->SetEnabled(false);
    }
    if (platform::Text* text = tutorialText.Get()) {
        // Loops without end, back and forth, until `StopPulse` kills it.
        pulse_ = platform::UiTweens::Scale(text->rectTransform(), pulseScale, pulseSeconds)
                     .SetLoops(-1, platform::LoopType::Yoyo);
    }
    ShowCurrentStep();
}

// Shows the prompt of `step_`, which must be a valid index. In a list of five the last prompt
// would be at `step_` 4, as 4 + 1 == 5; that one fits no mask, because it waits for no action and
// leads straight to the end.
void TutorialManager::ShowCurrentStep() {
    const TutorialStep& current = tutorialSteps[static_cast<std::size_t>(step_)];
    platform::GameObject* highlight = current.highlightElement.Get();
    if (highlight != nullptr) {
        highlight->SetActive(true);
    } else {
        platform::Logger::LogWarning("[Tutorial] Step " + std::to_string(step_ + 1) +
                                     " has no highlight; it points at nothing.");
    }
    if (platform::Text* text = tutorialText.Get()) {
        text->SetText(current.instructionMessage);
    }
    const bool last = static_cast<std::size_t>(step_) + 1 == tutorialSteps.size();
    ui::CutoutMask* mask = cutoutMask.Get();
    if (!last) {
        if (mask != nullptr) {
            // Without a highlight the mask switches off rather than block every control.
            mask->FitTo(highlight != nullptr ? highlight->GetComponent<platform::RectTransform>()
                                             : nullptr);
        }
    } else {
        if (mask != nullptr) {
            mask->SwitchOff();
        }
        LockInput();
        StartRoutine(EndRoutine());
        StopPulse();
    }
    platform::Logger::Log("Step: " + std::to_string(step_ + 1));
}

// Its callers run while `step_` is 0, 1, 2 or `kHoldStep`; on the last step no handler matches,
// which keeps the index inside the list.
void TutorialManager::Advance() {
    ++step_;
    ShowCurrentStep();
}

void TutorialManager::OnDefense() {
    if (started_ && step_ == 0) {
        Advance();
    }
}

void TutorialManager::OnAttack() {
    if (started_ && step_ == 1) {
        Advance();
        // The prompt now showing asks for a jump, so the button that `StartTutorial` switched off
        // comes back on.
        if (player::HoldButton* hold = WalkJumpButton()) {
            hold->SetEnabled(true);
        }
    }
}

void TutorialManager::OnJump() {
    if (!started_ || step_ != 2) {
        return;
    }
    Advance();
    // From now on holding the jump button keeps the character hopping.
    if (player::HoldButton* hold = WalkJumpButton()) {
        hold->repeats = true;
    }
}

void TutorialManager::OnStep(std::int32_t) {
    if (!started_ || step_ != kHoldStep) {
        return;
    }
    // Reports count from the hold step on; the one that brings the count to `kReportsToWalk`
    // advances, and later ones fail the step check above.
    ++jumpCount_;
    if (jumpCount_ >= kReportsToWalk) {
        Advance();
    }
}

void TutorialManager::StopPulse() {
    pulse_.Kill();
    if (platform::Text* text = tutorialText.Get()) {
        // The pulse may be stopped partway through a loop, so the text is set back to its normal
        // size.
        text->rectTransform().transform().SetLocalScale({1.0f, 1.0f});
    }
}

void TutorialManager::LockInput() {
    if (player::InputManager* input = player::InputManager::Instance()) {
        input->SetInputLock(true);
    }
}

platform::Routine TutorialManager::EndRoutine() {
    if (platform::GameObject* hud = hudGroup.Get()) {
        if (auto* group = hud->GetComponent<platform::CanvasGroup>()) {
            ui::UIAnimationHelper::FadeOut(*group, hudFadeSeconds);
        }
    }
    co_await platform::WaitForSeconds{endButtonDelay};
    if (platform::GameObject* button = endButton.Get()) {
        button->SetActive(true);
        if (auto* group = button->GetComponent<platform::CanvasGroup>()) {
            ui::UIAnimationHelper::FadeIn(*group, endButtonFadeSeconds);
        }
    }
    // Set without waiting for the button's fade to finish, so `TutorialAutoplay` also checks that
    // the button is interactable.
    ended_ = true;
    platform::Logger::Log("Tutorial Ended!");
}

void TutorialManager::EndTutorial() {
    if (leaving_) {
        return;
    }
    leaving_ = true;
    // Saved at once: a crash on the way to the run must not bring the tutorial back.
    core::GameManager::Data().tutorialShown = true;
    if (core::GameManager* manager = core::GameManager::Instance()) {
        manager->SaveData();
    }
    platform::CanvasGroup* root = rootCanvasGroup.Get();
    if (root == nullptr) {
        core::SceneLoader::Load(core::SceneName::Game);
        return;
    }
    // Started before the fade so that the load can use the fade's time; the callback below
    // completes it, so the change of scene waits for the fade.
    core::SceneLoader::StartLoading(core::SceneName::Game, false);
    root->SetInteractable(false);
    root->SetBlocksRaycasts(false);
    // The callback captures nothing and reaches the load through `SceneLoader`, so it does not
    // depend on this manager still being there.
    ui::UIAnimationHelper::FadeOut(*root, leaveFadeSeconds, [] {
        const platform::SceneLoadOperation* load = core::SceneLoader::asyncLoadOperation();
        if (load == nullptr || load->failed()) {
            // Releasing a load that never came would leave the player on a faded screen.
            platform::Logger::LogError(
                "[Tutorial] The run did not load in the background; "
                "loading it directly.");
            core::SceneLoader::ResetLoading();
            core::SceneLoader::Load(core::SceneName::Game);
            return;
        }
        core::SceneLoader::CompleteLoading();
    });
}

}  // namespace onboarding
