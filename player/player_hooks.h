#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "core/damage_info.h"
#include "platform/math.h"

namespace player {

/// Calls from the player into subsystems built on top of it (the HUD). Empty until
/// that subsystem installs it; an empty hook is skipped.
struct PlayerHooks {
    /// A floating text at a world position ("Evade"), in the critical style or not.
    static inline std::function<void(std::string_view message, platform::Vec2 position,
                                     bool isCritical)>
        showFloatingText;
    /// The run is over: hide the HUD at once and show the game-over panel over 0.2 s.
    static inline std::function<void()> showGameOverPanels;
    /// A revive: hide the game-over panel at once and show the HUD over 1 s.
    static inline std::function<void()> showRevivePanels;

    /// Calls `hook(args...)` when it is installed.
    template <class Hook, class... Args>
    static void Call(const Hook& hook, Args&&... args) {
        if (hook) {
            hook(std::forward<Args>(args)...);
        }
    }
};

}  // namespace player
