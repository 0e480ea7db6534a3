/*
 * Mirrors the button row according to a saved setting, doing nothing when the order already
 * matches.
 */
#include "player/on_screen_buttons.h"

#include <vector>

#include "core/constants.h"
#include "core/game_settings.h"

namespace player {

void OnScreenButtons::Start() {
    SetReversed(core::GameSettings::GetBool(core::Constants::ButtonLayoutDirection, false));
}

void OnScreenButtons::SetReversed(bool reversed) {
    if (reversed == reversed_) {
        return;
    }
    reversed_ = reversed;
    const auto span = transform().children();
    // Copied first, since moving a child changes the order being walked. For A, B, C the loop puts
    // C at 0, B at 1 and A at 2.
    const std::vector<platform::Transform*> children(span.begin(), span.end());
    for (std::size_t i = 0; i < children.size(); ++i) {
        children[children.size() - 1 - i]->SetSiblingIndex(static_cast<int>(i));
    }
}

}  // namespace player
