/*
 * Opens the settings page over the real settings store, sound manager and mixer, and checks that
 * switches and stored values follow each other. A test puts values in the store, calls Open, flips
 * switches by their path, and reads the outcome from the settings, the mixer or the sound manager.
 * Values meant to be found on opening must be stored before Open. A restart is imitated by
 * dropping the preferences held in memory and reloading them from the data folder.
 */
#include "scenes/settings_page.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "audio/sound_probe.h"
#include "core/constants.h"
#include "core/core_test_env.h"
#include "core/game_settings.h"
#include "platform/audio_engine.h"
#include "platform/preferences.h"
#include "ui/menu_test_env.h"
#include "ui/settings_ui.h"

namespace scenes {
namespace {

using core::GameSettings;

class SettingsPageTest : public ::testing::Test {
protected:
    // Builds the page once the stored settings are in place, as opening it in the menu does.
    void Open(const char* musicPlaying = nullptr) {
        // The sound objects come first because the page's switches click and start music through
        // them. The bank holds one piece of music and one sound, whose names the tests look for.
        auto& root = platform::GameObject::Create("Bootables");
        auto& music = platform::GameObject::Create("Music", &root.transform());
        fader = &music.AddComponent<audio::MusicCrossfader>();
        fader->CreateDefaultSources();
        manager = &root.AddComponent<audio::SoundManager>();
        bank.name = "menu";
        bank.musicClip = audio::testing::ProbeClip("menu_music");
        bank.sounds.push_back({.id = "TabButton", .clips = {audio::testing::ProbeClip()}});
        bank.Build();
        manager->SetSoundBank(&bank);
        // With a fade of zero this is the current music at once, so a test can tell whether
        // opening the page replaced it with the bank's own.
        if (musicPlaying != nullptr) {
            fader->CrossfadeToClip(audio::testing::ProbeClip(musicPlaying), 0.0f);
        }
        // As in a scene builder: every Awake waits until the page is wired.
        std::optional<platform::BuildScope> scope(std::in_place);
        platform::RectTransform& canvas = platform::CreateUiObject("Canvas", nullptr);
        canvas.gameObject().AddComponent<platform::Canvas>();
        platform::RectTransform& body = platform::CreateUiObject("Body", &canvas);
        body.Stretch();
        BuildSettingsPage(body);
        settings = body.gameObject().GetComponent<ui::SettingsUI>();
        // Ending the scope lets the waiting Awakes run on a fully wired page, and the frame after
        // it completes the opening before a test touches a switch.
        scope.reset();
        env.Frames(1);
    }
    // The path starts at the page body: "Music/Switch" is the child "Switch" of the child "Music".
    platform::Toggle& Toggle(const char* path) {
        return *settings->transform().Find(path)->GetComponent<platform::Toggle>();
    }
    int Clicks() const {
        // A sound that has not been played has no entry, which counts as zero clicks.
        const auto found = manager->played().find("TabButton");
        return found == manager->played().end() ? 0 : found->second;
    }
    float MixerDb(const char* name) {
        // Starts at a value that no test expects (they look for -80 and 0), so a parameter that is
        // not written cannot pass by chance.
        float db = 1.0f;
        platform::AudioEngine::Default().mixer().GetFloat(name, db);
        return db;
    }

    core::testing::DataFolderEnv data;
    ui::testing::MenuEnv env;
    audio::SoundBank bank;
    audio::MusicCrossfader* fader = nullptr;
    audio::SoundManager* manager = nullptr;
    ui::SettingsUI* settings = nullptr;
};

TEST_F(SettingsPageTest, OpeningShowsTheStoredSettingsWithoutAClickOrAMusicChange) {
    // One setting is stored as off so that the page has to move a switch while opening. That move
    // must not count as a press, which would click.
    GameSettings::SetInt("EffectsVolume", 0);
    Open("run_music");
    EXPECT_TRUE(Toggle("Music/Switch").isOn());
    EXPECT_FALSE(Toggle("Effects/Switch").isOn());
    EXPECT_TRUE(Toggle("Layout/Choices/LayoutLTR").isOn());
    EXPECT_FALSE(Toggle("ReduceMotion/Switch").isOn());
    EXPECT_FALSE(Toggle("BatterySaver/Switch").isOn());
    EXPECT_EQ(Clicks(), 0);
    EXPECT_EQ(manager->currentMusicName(), "run_music");
}

TEST_F(SettingsPageTest, MusicDrivesMusicAndEnvironmentAndSwitchingOnStartsTheMenuMusic) {
    Open();
    Toggle("Music/Switch").SetIsOn(false);
    // The default of -1 is neither on nor off, so a key that was never stored fails instead of
    // passing for 0.
    EXPECT_EQ(GameSettings::GetInt("MusicVolume", -1), 0);
    EXPECT_EQ(GameSettings::GetInt("EnvironmentVolume", -1), 0);
    // A stored 0 becomes -80 decibels, a stored 1 becomes 0 decibels, which is full level.
    EXPECT_EQ(MixerDb("MusicVolume"), -80.0f);
    // One press gives one click, although it writes two settings.
    EXPECT_EQ(Clicks(), 1);
    Toggle("Music/Switch").SetIsOn(true);
    EXPECT_EQ(GameSettings::GetInt("MusicVolume", -1), 1);
    EXPECT_EQ(GameSettings::GetInt("EnvironmentVolume", -1), 1);
    EXPECT_EQ(MixerDb("MusicVolume"), 0.0f);
    EXPECT_EQ(manager->currentMusicName(), "menu_music");
}

TEST_F(SettingsPageTest, LayoutAndReduceMotionAreStoredAndSurviveARestart) {
    Open();
    Toggle("Layout/Choices/LayoutReversed").SetIsOn(true);
    Toggle("ReduceMotion/Switch").SetIsOn(true);
    EXPECT_EQ(GameSettings::GetInt("ButtonLayoutDirection", -1), 1);
    // Reset drops the copy in memory and Reload reads again, so the values below can only come
    // from the file.
    platform::Preferences::Reset();
    GameSettings::Reload();
    EXPECT_EQ(GameSettings::GetInt("ButtonLayoutDirection", -1), 1);
    EXPECT_TRUE(GameSettings::ReduceMotion());
}

TEST_F(SettingsPageTest, OnlyAStoredOneSelectsTheReversedLayout) {
    const struct {
        int stored;
        bool reversed;
        int storedAfter;
    } cases[] = {{1, true, 1}, {0, false, 0}, {5, false, 0}, {-1, false, 0}};
    for (const auto& c : cases) {
        platform::Preferences::SetInt("ButtonLayoutDirection", c.stored);
        // Saved before the reload, which would otherwise read the previous case's value.
        platform::Preferences::Save();
        GameSettings::Reload();
        Open();
        EXPECT_EQ(Toggle("Layout/Choices/LayoutReversed").isOn(), c.reversed) << c.stored;
        EXPECT_EQ(Toggle("Layout/Choices/LayoutLTR").isOn(), !c.reversed) << c.stored;
        EXPECT_EQ(GameSettings::GetInt("ButtonLayoutDirection", -9), c.storedAfter) << c.stored;
        // The old page is destroyed and given a frame to go before the next case builds its own.
        platform::Destroy(settings->gameObject());
        env.Frames(1);
    }
}

TEST_F(SettingsPageTest, TheBatterySaverStoresThirtyOrSixtyAtOnceAndSurvivesARestart) {
    Open();
    std::vector<int> changes;
    // Other settings report through the same event, so only changes of the frame rate are
    // recorded.
    GameSettings::OnSettingChanged.Add(&changes, &changes, [&](GameSettings::Change change) {
        if (change.key == "FrameRate")
            changes.push_back(change.value);
    });
    Toggle("BatterySaver/Switch").SetIsOn(true);
    // The hosts ask for the rate every frame: the next frame already runs at 30.
    EXPECT_EQ(GameSettings::FrameRate(), 30);
    EXPECT_EQ(Clicks(), 1);
    // No save is asked for here, so finding 30 after the reset shows that the switch wrote it to
    // disk itself.
    platform::Preferences::Reset();
    EXPECT_EQ(platform::Preferences::GetInt("FrameRate", -1), 30);
    Toggle("BatterySaver/Switch").SetIsOn(false);
    EXPECT_EQ(GameSettings::FrameRate(), 60);
    GameSettings::OnSettingChanged.Remove(&changes, &changes);
    // Exactly two entries: each flip of the switch is reported once.
    EXPECT_EQ(changes, (std::vector<int>{30, 60}));
    platform::Preferences::Reset();
    GameSettings::Reload();
    EXPECT_EQ(GameSettings::GetInt("FrameRate", -1), 60);
}

TEST_F(SettingsPageTest, OnlyAStoredThirtyShowsTheBatterySaverOn) {
    const struct {
        int stored;
        bool on;
    } cases[] = {{30, true}, {60, false}, {0, false}, {45, false}, {-1, false}};
    for (const auto& c : cases) {
        platform::Preferences::SetInt("FrameRate", c.stored);
        platform::Preferences::Save();
        GameSettings::Reload();
        Open();
        EXPECT_EQ(Toggle("BatterySaver/Switch").isOn(), c.on) << c.stored;
        EXPECT_EQ(GameSettings::FrameRate(), c.on ? 30 : 60) << c.stored;
        platform::Destroy(settings->gameObject());
        env.Frames(1);
    }
}

TEST_F(SettingsPageTest, AFrameRateChangedElsewhereMovesTheSwitch) {
    Open();
    // Written straight to the store while the page is open, so the switch can only move by
    // listening for the change.
    GameSettings::SetInt("FrameRate", 30);
    EXPECT_TRUE(Toggle("BatterySaver/Switch").isOn());
    GameSettings::SetInt("FrameRate", 60);
    EXPECT_FALSE(Toggle("BatterySaver/Switch").isOn());
}

}  // namespace
}  // namespace scenes
