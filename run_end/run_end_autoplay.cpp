/*
 * Plays the end of a run by itself. Each update looks up the game-over panel, waits until it is
 * revealed and still unbanked, then presses at most one button: a highlighted Home, else an
 * affordable continue, else Restart. A button that cannot be tapped is passed over for the next
 * choice and not counted.
 */
#include "run_end/run_end_autoplay.h"

#include <algorithm>
#include <string_view>

#include "core/game_manager.h"
#include "platform/ui.h"
#include "run_end/game_over_panel.h"
#include "run_end/run_end_panels.h"

namespace run_end {
namespace {

// Presses the named button as a tap would, if it can be tapped now.
bool Press(std::string_view name) {
    platform::RectTransform* element = platform::UiElementFinder::Find(name);
    platform::Button* button =
        element != nullptr ? element->gameObject().GetComponent<platform::Button>() : nullptr;
    if (button == nullptr || !button->IsInteractable())
        return false;
    button->Press();
    return true;
}

}  // namespace

bool RunEndAutoplay::HomeHighlighted() {
    platform::RectTransform* home = platform::UiElementFinder::Find(RunEndPanels::kHomeButton);
    if (home == nullptr || !home->gameObject().activeInHierarchy()) {
        return false;
    }
    const auto pulses = platform::FindObjectsOfType<platform::HighlightPulse>();
    // Other elements may pulse too; only a playing pulse aimed at this Home button counts.
    return std::any_of(pulses.begin(), pulses.end(), [home](platform::HighlightPulse* pulse) {
        return pulse->isPlaying() && pulse->target() == home;
    });
}

void RunEndAutoplay::Update() {
    if (core::GameManager::State() != core::GameState::GameOver)
        return;
    GameOverPanel* panel = platform::FindObjectOfType<GameOverPanel>();
    // Home and Restart bank the earnings at once, so this test also stops further presses while
    // the next scene loads.
    if (panel == nullptr || !panel->revealed() || panel->earningsTransferred())
        return;
    if (HomeHighlighted() && Press(RunEndPanels::kHomeButton)) {
        ++homes_;
        return;
    }
    if (panel->HasRemainingContinue() && panel->CanAffordContinue() &&
        Press(RunEndPanels::kContinueButton)) {
        ++continues_;
        return;
    }
    if (Press(RunEndPanels::kRestartButton))
        ++restarts_;
}

}  // namespace run_end
