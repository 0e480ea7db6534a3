/*
 * Checks the settings layer that sits on top of the stored preferences: which defaults a fresh
 * device gets, how stored numbers are read back, and what a change writes and announces. The tests
 * plant values through Preferences or straight into prefs.json, then force a new read.
 * Preferences::Reset makes the store come from disk again, while GameSettings::Reload makes the
 * settings take up what the store holds.
 */
#include "core/game_settings.h"

#include <gtest/gtest.h>

#include <vector>

#include "core_test_env.h"

namespace core {
namespace {

using platform::Preferences;

class GameSettingsTest : public ::testing::Test {
protected:
    testing::DataFolderEnv env;
};

TEST_F(GameSettingsTest, AFreshDeviceGetsTheDefaultsInStoreAndMemory) {
    EXPECT_EQ(GameSettings::GetInt("MusicVolume", -1), 1);
    EXPECT_EQ(GameSettings::GetInt("ButtonLayoutDirection", -1), 0);
    // The whole file text is compared, so key order matters as well as the values. Settings
    // without a written default, such as ReduceMotion and FrameRate, must not show up here.
    EXPECT_EQ(
        env.Read("prefs.json"),
        R"({"MusicVolume":1,"EffectsVolume":1,"EnvironmentVolume":1,"ButtonLayoutDirection":0})");
}

TEST_F(GameSettingsTest, StoredValuesWinOverDefaultsAndOnlyOneMeansOn) {
    Preferences::SetInt("MusicVolume", 0);
    // 2 is not zero, yet it reads as off: only a stored 1 means on. The fallback of true plays no
    // part because the key exists.
    Preferences::SetInt("EffectsVolume", 2);
    GameSettings::Reload();
    EXPECT_FALSE(GameSettings::GetBool("MusicVolume", true));
    EXPECT_FALSE(GameSettings::GetBool("EffectsVolume", true));
    EXPECT_EQ(Preferences::GetInt("MusicVolume", -1), 0);
    EXPECT_EQ(GameSettings::GetInt("Unknown", 7), 7);
    EXPECT_TRUE(GameSettings::GetBool("Unknown", true));
}

TEST_F(GameSettingsTest, SetIntWritesFlushesAndNotifiesOnlyOnChange) {
    std::vector<std::pair<std::string, int>> changes;
    // The list's address fills both identifying arguments, and Remove below needs the same pair.
    // The lambda holds the list by reference, so it must be removed before the test returns.
    GameSettings::OnSettingChanged.Add(&changes, &changes, [&](GameSettings::Change change) {
        changes.emplace_back(std::string(change.key), change.value);
    });
    EXPECT_TRUE(GameSettings::SetInt("EffectsVolume", 0));
    EXPECT_FALSE(GameSettings::SetInt("EffectsVolume", 0));
    GameSettings::OnSettingChanged.Remove(&changes, &changes);

    EXPECT_EQ(changes, (std::vector<std::pair<std::string, int>>{{"EffectsVolume", 0}}));
    EXPECT_EQ(GameSettings::GetInt("EffectsVolume", -1), 0);
    // Flushed: a store read from disk sees it.
    Preferences::Reset();
    EXPECT_EQ(Preferences::GetInt("EffectsVolume", -1), 0);
}

TEST_F(GameSettingsTest, ABrokenPreferencesFileMeansDefaultsAndIsKeptAside) {
    // The text ends after a comma and cannot parse. The MusicVolume of 0 that is still legible in
    // it is not rescued: the result is the default 1.
    env.Write("prefs.json", "{\"MusicVolume\":0,");
    Preferences::Reset();
    EXPECT_EQ(GameSettings::GetInt("MusicVolume", -1), 1);
    EXPECT_EQ(env.FilesStartingWith("prefs.json.corrupt-").size(), 1u);
}

TEST_F(GameSettingsTest, ReduceMotionIsOffUntilChosenAndSurvivesARestart) {
    EXPECT_FALSE(GameSettings::ReduceMotion());
    EXPECT_EQ(env.Read("prefs.json").find("ReduceMotion"), std::string::npos);
    EXPECT_TRUE(GameSettings::SetInt("ReduceMotion", 1));
    // Dropping the store before the reload makes the value come from disk, as it would after a
    // restart.
    Preferences::Reset();
    GameSettings::Reload();
    EXPECT_TRUE(GameSettings::ReduceMotion());
}

TEST_F(GameSettingsTest, FrameRateIsSixtyUnlessThirtyIsStored) {
    EXPECT_EQ(GameSettings::FrameRate(), 60);
    // The default is not written: only a player's choice is.
    EXPECT_EQ(env.Read("prefs.json").find("FrameRate"), std::string::npos);
    // Only an exact 30 selects the lower rate. 45 is not rounded to a neighbour and 120 is not
    // honoured; both give 60.
    const struct {
        int stored;
        int rate;
    } cases[] = {{30, 30}, {60, 60}, {0, 60}, {45, 60}, {-30, 60}, {120, 60}};
    for (const auto& c : cases) {
        Preferences::SetInt("FrameRate", c.stored);
        Preferences::Save();
        GameSettings::Reload();
        EXPECT_EQ(GameSettings::FrameRate(), c.rate) << c.stored;
        // A value the game never writes is kept as it is, not rewritten behind the player.
        EXPECT_EQ(Preferences::GetInt("FrameRate", -1), c.stored);
    }
}

}  // namespace
}  // namespace core
