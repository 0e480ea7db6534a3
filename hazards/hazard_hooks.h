#pragma once

#include <string_view>

#include "platform/math.h"
#include "player/player_hooks.h"

namespace hazards {

/// Where the hazards' floating texts go: through the same hook as the player's ("Evade"), so
/// that one floating-text manager shows them all.
struct HazardHooks {
    /// Shows `text` floating from the world position `at`, in the critical style or not.
    static void ShowFloatingText(std::string_view text, platform::Vec2 at, bool critical) {
        player::PlayerHooks::Call(player::PlayerHooks::showFloatingText, text, at, critical);
    }
};

}  // namespace hazards
