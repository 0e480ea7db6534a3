#pragma once

#include <string_view>

#include "audio/sound_manager.h"

namespace player {

/// The player's sound requests, played by id through the sound manager ("PlayerJump",
/// "PlayerSlash", "PlayerBlock"). New code can call `audio::PlaySound` directly.
struct PlayerHooks {
    static void PlaySound(std::string_view soundId) { audio::PlaySound(soundId); }
};

}  // namespace player
