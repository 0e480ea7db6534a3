#include "run_end/run_end_autoplay.h"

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

void RunEndAutoplay::Update() {
    if (core::GameManager::State() != core::GameState::GameOver)
        return;
    GameOverPanel* panel = platform::FindObjectOfType<GameOverPanel>();
    if (panel == nullptr || !panel->revealed() || panel->earningsTransferred())
        return;
    if (panel->HasRemainingContinue() && panel->CanAffordContinue() &&
        Press(RunEndPanels::kContinueButton)) {
        ++continues_;
        return;
    }
    if (Press(RunEndPanels::kRestartButton))
        ++restarts_;
}

}  // namespace run_end
