#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "audio/sound_manager.h"
#include "platform/math.h"

namespace hazards {

/// Calls from the hazards into the subsystems that present them: sounds through the sound
/// manager, and the run's floating texts (an empty hook is skipped).
struct HazardHooks {
    /// Shows `text` floating up from the world position `at`, in the critical style or not.
    static inline std::function<void(std::string_view text, platform::Vec2 at, bool critical)>
        showFloatingText;

    /// Plays a sound effect by id ("EnemyDamage", "PickupCoin", "PickupGem").
    static void PlaySound(std::string_view soundId) { audio::PlaySound(soundId); }

    static void ShowFloatingText(std::string_view text, platform::Vec2 at, bool critical) {
        if (showFloatingText) {
            showFloatingText(text, at, critical);
        }
    }
};

}  // namespace hazards
