#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "core/game_settings.h"
#include "platform/animation.h"
#include "platform/frame.h"
#include "platform/input.h"
#include "platform/objects.h"
#include "platform/persistence.h"
#include "platform/physics.h"
#include "platform/preferences.h"
#include "platform/random.h"
#include "platform/scenes.h"
#include "platform/sprites.h"
#include "platform/time.h"
#include "platform/tween.h"
#include "player/tile_lookup.h"
#include "scenes/run_assembly.h"
#include "world/game_layers.h"

namespace player::testing {

/// A fresh world for one test: object runtime, physics, tween and animator stages, a temporary data
/// folder, the shipped assets, a seeded random stream and a game manager kept across scene
/// loads, as the start-up set would leave it.
class RunEnv {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit RunEnv(std::uint64_t seed = 7)
        : folder_(std::filesystem::temp_directory_path() /
                  ("tilerun-player-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        platform::DataFolder::SetPath(folder_.string());
        platform::Preferences::Reset();
        core::GameSettings::Reload();
        platform::Sprites::SetRoot(std::string(TILERUN_SOURCE_DIR) + "/assets");
        platform::Physics2D::ResetForTests();
        platform::LayerMask::ResetNames();
        world::GameLayers::Register();
        platform::Random::Reset();
        platform::Random::SetSeed(seed);
        platform::Input::Reset();
        platform::FrameLoop::AddStage(platform::FrameSlot::FixedStep, physics_);
        platform::FrameLoop::AddStage(platform::FrameSlot::Tweens, tweens_);
        platform::FrameLoop::AddStage(platform::FrameSlot::Animation, animators_);
        platform::FrameLoop::AddStage(platform::FrameSlot::Animation, directors_);
        platform::FrameLoop::AddStage(platform::FrameSlot::Cameras, cameras_);
        auto& bootables = platform::GameObject::Create("Bootables");
        platform::DontDestroyOnLoad(bootables);
        manager = &bootables.AddComponent<core::GameManager>();
        // Most run tests start in Play at once; the intro's own tests ask for it.
        scenes::SetRunIntro(false);
    }
    ~RunEnv() {
        scenes::SetRunIntro(true);
        TileLookup::SetSource(nullptr);
        platform::Input::Reset();
        platform::Random::Reset();
        platform::Preferences::Reset();
        core::GameSettings::Reload();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    RunEnv(const RunEnv&) = delete;
    RunEnv& operator=(const RunEnv&) = delete;

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            platform::FrameLoop::Frame(kFrame);
            platform::Input::EndFrame();
        }
    }
    /// Runs frames until `done` holds or `limit` frames passed; returns the frames run.
    template <class Predicate>
    int FramesUntil(Predicate done, int limit = 2000) {
        int frames = 0;
        while (!done() && frames < limit) {
            Frames(1);
            ++frames;
        }
        return frames;
    }
    std::filesystem::path path(const std::string& name) const { return folder_ / name; }

    /// Loads a "Game" scene built by `AssembleRun(config)`, as the app's scene would.
    scenes::RunObjects LoadRun(scenes::RunAssemblyConfig config = {}) {
        scenes::RunObjects objects;
        platform::SceneManager::Register(
            "Game", [&objects, config] { objects = scenes::AssembleRun(config); });
        platform::SceneManager::LoadScene("Game");
        return objects;
    }

    /// Ground tiles at step i with surface height `heights[i]`, registered as the landing's
    /// tile source; a step past the end has no tile.
    void BuildStrip(std::vector<float> heights) {
        strip_ = heights;
        for (std::size_t i = 0; i < heights.size(); ++i) {
            auto& tile = platform::GameObject::Create("Strip " + std::to_string(i));
            tile.SetTag("Ground");
            tile.SetLayer(world::GameLayers::Ground);
            tile.transform().SetPosition({static_cast<float>(i), heights[i]});
            tile.AddComponent<platform::BoxCollider2D>(
                platform::BoxColliderDef{.size = {1.0f, 1.0f}, .offset = {0.0f, -0.5f}});
        }
        TileLookup::SetSource([this](std::int32_t step) -> std::optional<platform::Vec2> {
            if (step < 0 || static_cast<std::size_t>(step) >= strip_.size()) {
                return std::nullopt;
            }
            return platform::Vec2{static_cast<float>(step), strip_[static_cast<std::size_t>(step)]};
        });
    }

    core::GameManager* manager = nullptr;

private:
    std::vector<float> strip_;
    std::filesystem::path folder_;
    platform::ScopedRuntime runtime_;
    platform::PhysicsStage physics_;
    platform::TweenStage tweens_;
    platform::AnimatorStage animators_;
    platform::DirectorStage directors_;
    platform::VirtualCameraStage cameras_;
};

}  // namespace player::testing
