/*
 * Checks that the sound manager turns settings, game states and play requests into mixer levels,
 * music changes and play counts. Tests act through the manager, the settings or the game state
 * event, and read the outcome from the fader, the mixer or the state report. The mixer and the
 * listener pause belong to one engine shared by the whole process, so the fixture puts them back
 * after each test. The last test stands apart: it loads the shipped audio records and looks up the
 * sounds and music the game needs.
 */
#include "audio/sound_manager.h"

#include <gtest/gtest.h>

#include "audio/game_audio.h"
#include "audio/sound_probe.h"
#include "core/core_test_env.h"
#include "core/game_manager.h"
#include "core/runtime_test_env.h"
#include "platform/audio_engine.h"
#include "platform/state_report.h"

namespace audio {
namespace {

using testing::ProbeClip;

class SoundManagerTest : public ::testing::Test {
protected:
    // The fader sits on a child of the manager's object and exists before the manager is added;
    // the manager is never handed it directly. The bank is built before it is passed on, so its
    // ids can be looked up from the first `PlaySound`.
    SoundManagerTest() {
        auto& root = platform::GameObject::Create("Bootables");
        auto& music = platform::GameObject::Create("Music", &root.transform());
        fader = &music.AddComponent<MusicCrossfader>();
        fader->CreateDefaultSources();
        manager = &root.AddComponent<SoundManager>();
        bank.name = "test";
        bank.musicClip = ProbeClip("menu_music");
        bank.safezoneMusicClip = ProbeClip("safe_music");
        bank.sounds.push_back(SoundEntry{.id = "Coin", .volume = 0.5f, .clips = {ProbeClip()}});
        bank.Build();
        manager->SetSoundBank(&bank);
    }
    // A pause or a muted group left behind would carry over into the next test, so the pause is
    // lifted and the three groups return to 0 dB.
    ~SoundManagerTest() override {
        SoundManager::UnPauseAudio();
        platform::AudioEngine::Default().mixer().SetFloat("MusicVolume", 0.0f);
        platform::AudioEngine::Default().mixer().SetFloat("EffectsVolume", 0.0f);
        platform::AudioEngine::Default().mixer().SetFloat("EnvironmentVolume", 0.0f);
    }
    float MixerDb(const char* name) {
        // Starts at 1, a level no test expects, so a lookup that leaves it untouched shows up as a
        // mismatch.
        float db = 1.0f;
        platform::AudioEngine::Default().mixer().GetFloat(name, db);
        return db;
    }
    // Fires the change event directly without moving the state machine, so a test can jump between
    // states in any order.
    void SetState(core::GameState state) {
        core::GameStateMachine::OnGameStateChanged.Trigger(state);
    }

    // Members are built in this order and destroyed in reverse, so the data folder is there before
    // the runtime starts and outlasts it.
    core::testing::DataFolderEnv data;
    core::testing::RuntimeEnv env;
    SoundBank bank;
    MusicCrossfader* fader = nullptr;
    SoundManager* manager = nullptr;
};

TEST_F(SoundManagerTest, MixerLevelsFollowTheSettings) {
    EXPECT_EQ(MixerDb("MusicVolume"), 0.0f);
    core::GameSettings::SetInt("MusicVolume", 0);
    EXPECT_EQ(MixerDb("MusicVolume"), -80.0f);
    // A setting acts as a switch, not a level: 1 gives 0 dB, while both 0 and 2 give -80 dB, an
    // amplitude factor of 0.0001.
    core::GameSettings::SetInt("EffectsVolume", 2);
    EXPECT_EQ(MixerDb("EffectsVolume"), -80.0f);
    core::GameSettings::SetInt("ButtonLayoutDirection", 1);
    core::GameSettings::SetInt("MusicVolume", 1);
    EXPECT_EQ(MixerDb("MusicVolume"), 0.0f);
}

TEST_F(SoundManagerTest, PlaysKnownSoundsAndCountsThem) {
    manager->PlaySound("Coin");
    manager->PlaySound("Coin");
    manager->PlaySound("Missing");
    EXPECT_EQ(manager->played().at("Coin"), 2);
    // An unknown id leaves no entry at all, not even a zero. `count` is used because `at` would
    // throw on a missing key.
    EXPECT_EQ(manager->played().count("Missing"), 0u);
    // Without a bank a play request does nothing, yet the counts gathered so far stay.
    manager->SetSoundBank(nullptr);
    manager->PlaySound("Coin");
    EXPECT_EQ(manager->played().at("Coin"), 2);
}

TEST_F(SoundManagerTest, MusicSwitchedOffStartsNothing) {
    // The setting is looked at when music is asked for: the request made while it is off starts
    // nothing, and a new one after switching it on does.
    core::GameSettings::SetInt("MusicVolume", 0);
    manager->PlayDefaultMusic();
    EXPECT_FALSE(fader->IsPlaying());
    core::GameSettings::SetInt("MusicVolume", 1);
    manager->PlayDefaultMusic();
    EXPECT_EQ(manager->currentMusicName(), "menu_music");
}

TEST_F(SoundManagerTest, MusicFollowsTheGameState) {
    SetState(core::GameState::Menu);
    EXPECT_EQ(manager->currentMusicName(), "menu_music");
    // The biome's clip is set before the run starts and is the current track once the state
    // reaches `Play`.
    manager->SetRunBiomeMusic(ProbeClip("jungle"), /*firstBiome=*/true);
    SetState(core::GameState::Intro);
    SetState(core::GameState::Play);
    EXPECT_EQ(manager->currentMusicName(), "jungle");
    SetState(core::GameState::Safezone);
    // Lets the fade end, so the name is read from a settled track and the next change starts with
    // one source playing.
    env.FramesUntil([&] { return !fader->fading(); });
    EXPECT_EQ(manager->currentMusicName(), "safe_music");
    // Set while the safezone track plays, the new biome's clip takes over on the return to `Play`.
    manager->SetRunBiomeMusic(ProbeClip("dune"), /*firstBiome=*/false);
    SetState(core::GameState::Play);
    env.FramesUntil([&] { return !fader->fading(); });
    EXPECT_EQ(manager->currentMusicName(), "dune");
    // Back from a pause, or in a later biome, the track goes on untouched.
    SetState(core::GameState::Pause);
    SetState(core::GameState::Play);
    EXPECT_EQ(manager->currentMusicName(), "dune");
}

TEST_F(SoundManagerTest, UnPauseResumesOnlyWhatPauseAudioPaused) {
    manager->PlayDefaultMusic();
    // The death pauses the music first; a suspend then pauses everything.
    manager->PauseMusic();
    // This source is unknown to the manager, so it shows that `PauseAudio` reaches beyond the
    // music.
    platform::AudioSource other(platform::AudioSourceDef{.clip = ProbeClip(), .loop = true});
    other.Play();
    SoundManager::PauseAudio();
    EXPECT_TRUE(platform::AudioEngine::Default().listenerPaused());
    EXPECT_TRUE(other.isPaused());
    // The music was already paused when `PauseAudio` ran, so it is not among what gets resumed.
    // The other source plays again, while the music stays paused as the death left it.
    SoundManager::UnPauseAudio();
    EXPECT_FALSE(platform::AudioEngine::Default().listenerPaused());
    EXPECT_TRUE(other.isPlaying());
    EXPECT_TRUE(fader->CurrentMusicSource()->isPaused());
}

TEST_F(SoundManagerTest, LeavingThePauseResumesAudioStillPaused) {
    manager->PlayDefaultMusic();
    SetState(core::GameState::Pause);
    // Two pauses are stacked here, the game state's and the global one. Going to `Play` has to
    // lift both without a call to `UnPauseAudio`.
    SoundManager::PauseAudio();
    SetState(core::GameState::Play);
    EXPECT_FALSE(platform::AudioEngine::Default().listenerPaused());
    EXPECT_TRUE(fader->IsPlaying());
}

TEST_F(SoundManagerTest, StateReportNamesTheMusicAndThePlays) {
    manager->PlayDefaultMusic();
    manager->PlaySound("Coin");
    const auto state = platform::StateReport::Build();
    EXPECT_EQ(state["audio"]["music"], "menu_music");
    EXPECT_EQ(state["audio"]["played"]["Coin"], 1);
}

TEST(GameAudioAssets, ShippedRecordsLoadCleanAndHoldEverySoundTheGamePlays) {
    GameAudio audio;
    // The two literals are joined at compile time, so `TILERUN_SOURCE_DIR` must be a string
    // literal. It makes the test read the assets in the source tree, whatever the working
    // directory.
    const auto errors = audio.Load(TILERUN_SOURCE_DIR "/assets");
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
    for (const char* name : {"menu", "game", "tutorial"}) {
        SoundBank* bank = audio.Bank(name);
        // Stops at a missing bank, since the next line dereferences it. `game` below relies on
        // this check too.
        ASSERT_NE(bank, nullptr) << name;
        EXPECT_TRUE(bank->musicClip) << name;
    }
    SoundBank& game = *audio.Bank("game");
    EXPECT_TRUE(game.safezoneMusicClip);
    for (const char* id :
         {"PlayerJump", "PlayerLand", "PlayerSlash", "PlayerCritical", "PlayerBlock", "PlayerHurt",
          "PlayerDeath", "PlayerSummon", "EnemyDamage", "EnemyDeath", "PickupCoin", "PickupGem",
          "TrapSnap", "TrollRoar", "ChestOpen", "RewardGranted", "ButtonClick", "TabButton"}) {
        EXPECT_NE(game.GetSound(id), nullptr) << id;
    }
    EXPECT_NE(audio.Bank("menu")->GetSound("ShopPurchaseButton"), nullptr);
    // Biome tracks reach the manager as clips through `SetRunBiomeMusic`, not by sound id, so they
    // are looked for in the clip library instead of a bank.
    for (const char* biome : {"music_jungle", "music_dune", "music_cave", "music_magma"}) {
        EXPECT_TRUE(audio.clips().Contains(biome)) << biome;
    }
}

}  // namespace
}  // namespace audio
