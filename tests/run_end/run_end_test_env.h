#pragma once

#include <gtest/gtest.h>

#include <string>

#include "audio/sound_manager.h"
#include "core/game_manager.h"
#include "economy/ads_initializer.h"
#include "onboarding/phase_definitions.h"
#include "platform/ads.h"
#include "platform/framebuffer.h"
#include "platform/pointer_taps.h"
#include "platform/scenes.h"
#include "platform/ui.h"
#include "player/player.h"
#include "player/player_health.h"
#include "player/run_test_env.h"
#include "run_end/game_over_panel.h"
#include "run_end/pause_panel.h"
#include "scenes/run_assembly.h"
#include "ui/popup_factory.h"

namespace run_end::testing {

/// A whole run as the Game scene builds it (popups included), with the interface and the
/// advertisement service plugged into the frame, a "Menu" scene to leave for, and taps by
/// element name as an input script makes them.
class RunEndEnv {
public:
    RunEndEnv() : ui_(framebuffer_) {
        platform::Advertisement::Reset();
        platform::Screen::SetSize(1080, 1920);
        platform::UiScreen::SetFramebufferSize({360, 640});
        platform::EventSystem::Reset();
        ui::RegisterPopupTemplates();
        // The service is up, as the start-up set leaves it.
        {
            platform::BuildScope scope;
            auto& bootables = *platform::GameObject::Find("Bootables");
            bootables.AddComponent<economy::AdsInitializer>().androidGameId = "test";
            bootables.AddComponent<audio::SoundManager>();
        }
        // A player past the onboarding, whose home buttons the guidance leaves alone; tests
        // of the guidance set their own phases.
        onboarding::PhaseDefinitions::Reset();
        core::GameManager::Data().completedPhases = {"phase-purchase", "phase-journey"};
        platform::SceneManager::Register("Menu", [] {});
        platform::SceneManager::Register("Game", [this] {
            run = scenes::AssembleRun({.autoplay = false});
            ui::BuildPopupLayer();
        });
    }
    ~RunEndEnv() {
        onboarding::PhaseDefinitions::Reset();
        platform::Advertisement::Reset();
        platform::EventSystem::Reset();
    }

    /// Loads the run and lets it settle in Play, the troll out of the way.
    void StartRun() {
        platform::SceneManager::LoadScene("Game");
        Frames(2);
        if (platform::GameObject* troll = run.troll.Get())
            platform::Destroy(*troll);
        Frames(30);
    }

    GameOverPanel& gameOver() const { return *run.runEnd.gameOver; }
    PausePanel& pause() const { return *run.runEnd.pause; }
    player::PlayerHealth& health() const { return *player::Player::Instance()->Health(); }
    core::StoreData& save() const { return core::GameManager::Data(); }
    core::SessionData& session() const { return core::GameManager::Session(); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            taps_.BeforeFrame();
            base.Frames(1);
        }
    }
    template <class Predicate>
    int FramesUntil(Predicate done, int limit = 2000) {
        int frames = 0;
        while (!done() && frames < limit) {
            Frames(1);
            ++frames;
        }
        return frames;
    }

    /// Taps the named element (pressed on the next frame, lifted on the one after) and runs
    /// those two frames.
    void Tap(std::string_view name) {
        std::string error;
        auto point = platform::UiElementFinder::TapPoint(name, error);
        ASSERT_TRUE(point) << error;
        taps_.Queue(*point);
        Frames(2);
    }
    bool Shown(std::string_view name) const { return platform::UiElementFinder::Find(name); }

    /// Kills the player and runs frames until the game-over panel has revealed itself.
    void DieAndReveal() {
        health().TakeFatalBlow("troll");
        FramesUntil([] { return core::GameManager::State() == core::GameState::GameOver; }, 900);
        ASSERT_EQ(core::GameManager::State(), core::GameState::GameOver);
        FramesUntil([this] { return gameOver().revealed(); }, 400);
        ASSERT_TRUE(gameOver().revealed());
    }

    player::testing::RunEnv base;
    scenes::RunObjects run;

private:
    platform::Framebuffer framebuffer_{360, 640};
    platform::UiFrameStages ui_;
    platform::AdsStage ads_;
    platform::PointerTaps taps_;
};

}  // namespace run_end::testing
