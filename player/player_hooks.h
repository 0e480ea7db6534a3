#pragma once

#include <functional>
#include <string_view>

namespace player {

/// Calls from the player into subsystems built later (the sound manager). Empty until that
/// subsystem installs it; an empty hook is skipped.
struct PlayerHooks {
    /// Plays a sound effect by id ("PlayerJump", "PlayerSlash", "PlayerBlock").
    static inline std::function<void(std::string_view soundId)> playSound;

    static void PlaySound(std::string_view soundId) {
        if (playSound) {
            playSound(soundId);
        }
    }
};

}  // namespace player
