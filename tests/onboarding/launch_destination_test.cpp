/*
 * Runs a table of saved flag combinations through the launch choice and then through the scene
 * lookup. The prologue flag decides first, then the tutorial flag, then the menu flag, so {false,
 * true, true} still gives Prologue.
 */
#include "onboarding/launch_destination.h"

#include <gtest/gtest.h>

namespace onboarding {
namespace {

TEST(LaunchDestination, FollowsTheSaveRecordsFlags) {
    using enum LaunchDestination;
    const struct {
        bool prologueShown, tutorialShown, menuShown;
        LaunchDestination destination;
        std::string_view scene;
    } cases[] = {
        {false, false, false, Prologue, "Tutorial"},
        {false, true, true, Prologue, "Tutorial"},
        {false, true, false, Prologue, "Tutorial"},
        {true, false, false, Tutorial, "Tutorial"},
        {true, false, true, Tutorial, "Tutorial"},
        {true, true, false, Game, "Game"},
        {true, true, true, Menu, "Menu"},
    };
    for (const auto& c : cases) {
        core::StoreData data;
        data.prologueShown = c.prologueShown;
        data.tutorialShown = c.tutorialShown;
        data.menuShown = c.menuShown;
        const LaunchDestination destination = ChooseLaunchDestination(data);
        EXPECT_EQ(destination, c.destination) << c.prologueShown << c.tutorialShown << c.menuShown;
        // Prologue and Tutorial share one scene, so this check alone could not tell them apart;
        // the destination is compared as well.
        EXPECT_EQ(SceneOf(destination), c.scene);
    }
}

}  // namespace
}  // namespace onboarding
