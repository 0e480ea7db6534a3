/*
 * Picks the first launch stage the stored flags show as not yet done, and maps it to a scene name.
 */
#include "onboarding/launch_destination.h"

#include "core/scene_name.h"

namespace onboarding {

LaunchDestination ChooseLaunchDestination(const core::StoreData& data) {
    // The order matters: an earlier stage still open wins over later flags already set.
    if (!data.prologueShown) {
        return LaunchDestination::Prologue;
    }
    if (!data.tutorialShown) {
        return LaunchDestination::Tutorial;
    }
    if (!data.menuShown) {
        return LaunchDestination::Game;
    }
    return LaunchDestination::Menu;
}

std::string_view SceneOf(LaunchDestination destination) {
    switch (destination) {
        case LaunchDestination::Prologue:
        case LaunchDestination::Tutorial:
            return core::SceneName::Tutorial;
        case LaunchDestination::Game:
            return core::SceneName::Game;
        case LaunchDestination::Menu:
            return core::SceneName::Menu;
    }
    // Reached only by a value outside the enumerators.
    return core::SceneName::Menu;
}

}  // namespace onboarding
