/*
 * Switches a simulated saving failure on and off and checks that the notice follows it within a
 * frame, also across a scene load.
 */
#include "ui/save_notice.h"

#include <gtest/gtest.h>

#include "platform/scenes.h"
#include "platform/state_report.h"
#include "ui/menu_test_env.h"

namespace ui {
namespace {

TEST(SaveNoticeTest, ShowsWhileSavingFailsInEverySceneAndHidesOnceASaveWorks) {
    testing::MenuEnv env;
    bool fails = false;
    SaveNotice& notice = BuildSaveNotice();
    // Captures the flag by reference, so changing fails is enough for the next frame to see it.
    notice.savingFails = [&] { return fails; };
    platform::GameObject* strip = notice.strip.Get();
    ASSERT_NE(strip, nullptr);
    env.Frames(2);
    EXPECT_FALSE(notice.shown());
    EXPECT_FALSE(strip->activeSelf());

    fails = true;
    env.Frames(1);
    EXPECT_TRUE(notice.shown());
    EXPECT_TRUE(strip->activeSelf());
    EXPECT_EQ(platform::StateReport::Build()["saveNotice"], true);

    // A scene load does not take it away.
    platform::SceneManager::Register("Elsewhere", [] {});
    platform::SceneManager::LoadScene("Elsewhere");
    env.Frames(2);
    // Checked through the handle, because the raw strip pointer would dangle if the load had
    // destroyed the object.
    ASSERT_TRUE(notice.strip);
    EXPECT_TRUE(notice.strip.Get()->activeSelf());

    fails = false;
    env.Frames(1);
    EXPECT_FALSE(notice.shown());
    EXPECT_FALSE(notice.strip.Get()->activeSelf());
}

}  // namespace
}  // namespace ui
