/*
 * Turns biome entries and game-state changes into onboarding prompts for the phase that was active
 * when the component awoke. Awake stores only that phase's id; the subscriptions held between
 * OnEnable and OnDisable drive the handlers, which look the phase up again and ask whether it is
 * met at that moment. Progress made during the run therefore counts at the next event, while a
 * later change of active phase does not.
 */
#include "onboarding/onboard_game_manager.h"

#include "core/events.h"
#include "core/game_state_machine.h"
#include "onboarding/phase_definitions.h"
#include "onboarding/phase_manager.h"
#include "platform/state_report.h"

namespace onboarding {

std::string_view OnboardGameManager::GuidanceMessage(std::string_view phaseId) {
    if (phaseId == PhaseDefinitions::kPhasePurchase) {
        return "I must reach the CHECKPOINT!";
    }
    if (phaseId == PhaseDefinitions::kPhaseJourney) {
        return "I must reach the TEMPLE!";
    }
    return {};
}

void OnboardGameManager::Awake() {
    const PhaseManager* phases = PhaseManager::Instance();
    const std::optional<std::string_view> id =
        phases != nullptr ? phases->activePhaseId() : std::nullopt;
    // Copies the id into an owned string, so it does not depend on the storage behind the view.
    // With no manager or no active phase it stays empty, and the handlers then show no reminder
    // and leave the home buttons alone.
    activePhaseId_ = id ? std::optional<std::string>(*id) : std::nullopt;
}

void OnboardGameManager::OnEnable() {
    onStepIntoBiome_ =
        core::Events::onStepIntoBiome.Subscribe(*this, &OnboardGameManager::OnStepIntoBiome);
    onStateChanged_ = core::GameStateMachine::OnGameStateChanged.Subscribe(
        *this, &OnboardGameManager::OnGameStateChanged);
    // The callback holds a handle, not a bare `this`: if the component is gone, the key is left
    // out of the report.
    stateReportId_ = platform::StateReport::Add(
        [self = platform::Handle<OnboardGameManager>(this)](nlohmann::ordered_json& state) {
            if (const OnboardGameManager* manager = self.Get()) {
                state["onboarding"]["homeHighlighted"] = manager->isHomeHighlighted();
            }
        });
}

void OnboardGameManager::OnDisable() {
    onStepIntoBiome_.Reset();
    onStateChanged_.Reset();
    platform::StateReport::Remove(stateReportId_);
    stateReportId_ = -1;
}

PhaseState* OnboardGameManager::activePhase() const {
    return activePhaseId_ ? PhaseDefinitions::GetPhaseById(*activePhaseId_) : nullptr;
}

bool OnboardGameManager::isHomeHighlighted() const {
    const platform::HighlightPulse* highlight = gameOverHomeHighlight.Get();
    return highlight != nullptr && highlight->isPlaying();
}

void OnboardGameManager::OnStepIntoBiome() {
    SpeechBubbleManager* bubbles = speechBubbleManager.Get();
    if (bubbles == nullptr) {
        return;
    }
    const PhaseState* phase = activePhase();
    // A null phase passes this test on purpose: it becomes the id "" below, whose message is
    // empty, so no bubble appears.
    if (phase != nullptr && phase->IsMet()) {
        return;
    }
    const std::string_view message = GuidanceMessage(phase != nullptr ? phase->phaseId : "");
    if (!message.empty()) {
        bubbles->ShowMonoBubble(std::string(message));
    }
}

void OnboardGameManager::OnGameStateChanged(core::GameState state) {
    if (state == core::GameState::Pause || state == core::GameState::GameOver) {
        UpdateHomeButtons(state);
    }
    // A continue hides the game-over panel: a pulse left playing on its hidden button would be
    // reported (and found by the bot) as an invitation that nobody can see.
    if (state != core::GameState::GameOver) {
        if (platform::HighlightPulse* highlight = gameOverHomeHighlight.Get();
            highlight != nullptr && highlight->isPlaying()) {
            highlight->Stop();
        }
    }
}

void OnboardGameManager::UpdateHomeButtons(core::GameState state) {
    const PhaseState* phase = activePhase();
    if (phase == nullptr) {
        return;
    }
    // Only this phase changes which buttons are active. At game over, unmet gives SetActive(false)
    // and the return below; met gives SetActive(true) first, then the pulse starts on a visible
    // button.
    if (phase->phaseId == PhaseDefinitions::kPhasePurchase) {
        if (platform::GameObject* pauseHome = pauseHomeButton.Get()) {
            pauseHome->SetActive(false);
        }
        if (platform::GameObject* gameOverHome = gameOverHomeButton.Get()) {
            gameOverHome->SetActive(phase->IsMet());
        }
    }
    // The highlight belongs to the game-over panel; the pause panel hides that one.
    if (!phase->IsMet() || state != core::GameState::GameOver) {
        return;
    }
    platform::HighlightPulse* highlight = gameOverHomeHighlight.Get();
    platform::GameObject* gameOverHome = gameOverHomeButton.Get();
    // A pulse already running is left alone, so a repeated GameOver does not restart it.
    if (highlight == nullptr || gameOverHome == nullptr || highlight->isPlaying()) {
        return;
    }
    if (auto* rect = gameOverHome->GetComponent<platform::RectTransform>()) {
        highlight->Play(*rect);
    }
}

}  // namespace onboarding
