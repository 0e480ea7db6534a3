// One frame of the Game scene while the autoplay bot runs it: the logic alone (input, physics,
// updates, routines, tweens, animators), and the logic with the world and interface drawn into
// the 360x640 framebuffer; then both again with the whole HUD at work (hearts lost and healed,
// the bubble gauge, counters, the progress bar sliding, floating texts rising). Budgets:
// 0.3 ms and 1.5 ms.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "core/events.h"
#include "core/game_manager.h"
#include "core/game_settings.h"
#include "platform/animation.h"
#include "platform/frame.h"
#include "platform/framebuffer.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/objects.h"
#include "platform/persistence.h"
#include "platform/physics.h"
#include "platform/preferences.h"
#include "platform/random.h"
#include "platform/scenes.h"
#include "platform/sprites.h"
#include "platform/tween.h"
#include "platform/ui.h"
#include "player/player.h"
#include "player/player_health.h"
#include "scenes/run_assembly.h"
#include "ui/floating_text_manager.h"
#include "ui/health_bar.h"
#include "world/game_layers.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

/// A run of the Game scene as the app plays it, warmed up past its first tiles.
class BenchRun {
public:
    explicit BenchRun(bool render)
        : folder_(std::filesystem::temp_directory_path() /
                  ("tilerun-bench-player-" + std::to_string(::getpid()))) {
        platform::Logger::SetSink([](platform::LogLevel, std::string_view) {});
        std::filesystem::create_directories(folder_);
        platform::DataFolder::SetPath(folder_.string());
        platform::Preferences::Reset();
        core::GameSettings::Reload();
        platform::Sprites::SetRoot(std::string(TILERUN_SOURCE_DIR) + "/assets");
        platform::Physics2D::ResetForTests();
        platform::Random::SetSeed(7);
        platform::FrameLoop::AddStage(platform::FrameSlot::FixedStep, physics_);
        platform::FrameLoop::AddStage(platform::FrameSlot::Tweens, tweens_);
        platform::FrameLoop::AddStage(platform::FrameSlot::Animation, animators_);
        if (render) {
            render_.emplace(framebuffer_);
            ui_.emplace(framebuffer_);
        }
        auto& bootables = platform::GameObject::Create("Bootables");
        platform::DontDestroyOnLoad(bootables);
        bootables.AddComponent<core::GameManager>();
        platform::SceneManager::Register(
            "Game", [] { scenes::AssembleRun({.autoplay = true, .intro = false}); });
        platform::SceneManager::LoadScene("Game");
        for (int i = 0; i < 600; ++i) {
            Frame();
        }
    }
    ~BenchRun() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
        platform::Logger::SetSink(nullptr);
    }

    void Frame() {
        platform::FrameLoop::Frame(kFrame);
        platform::Input::EndFrame();
    }
    int step() const { return core::GameManager::Session().step(); }

private:
    std::filesystem::path folder_;
    platform::ScopedRuntime runtime_;
    platform::PhysicsStage physics_;
    platform::TweenStage tweens_;
    platform::AnimatorStage animators_;
    platform::Framebuffer framebuffer_;
    std::optional<platform::RenderStage> render_;
    std::optional<platform::UiFrameStages> ui_;
};

void RunFrames(benchmark::State& state, bool render) {
    BenchRun run(render);
    const int startStep = run.step();
    for (auto _ : state) {
        run.Frame();
    }
    state.counters["steps"] = run.step() - startStep;
}

// Keeps every HUD element busy: a hit and a heal, the bubble gauge, a coin, a gem and a
// floating text every few frames, and the progress bar past its checkpoint.
void BusyHudFrames(benchmark::State& state, bool render) {
    BenchRun run(render);
    core::Events::onCheckpointReached.Trigger();
    auto* health = player::Player::Instance()->Health();
    auto* hearts = platform::FindObjectOfType<ui::HealthBar>();
    auto* texts = ui::FloatingTextManager::Instance();
    int frame = 0;
    for (auto _ : state) {
        switch (++frame % 30) {
            case 0:
                health->TakeDamage(core::DamageInfo::Create(1, false, true, "enemy", "melee"));
                break;
            case 10:
                health->Heal(1);
                break;
            case 15:
                core::GameManager::Session().AddCoin(1);
                core::GameManager::Session().AddGem(1);
                break;
            case 20:
                texts->ShowFloatingText("+3", player::Player::Instance()->transform().position(),
                                        frame % 60 == 20);
                break;
            default:
                hearts->UpdateBubbleFill(static_cast<float>(frame % 30) / 30.0f);
                break;
        }
        run.Frame();
    }
}

void BM_GameFrameLogic(benchmark::State& state) {
    RunFrames(state, false);
}
BENCHMARK(BM_GameFrameLogic)->Unit(benchmark::kMillisecond);

void BM_GameFrameLogicAndRender(benchmark::State& state) {
    RunFrames(state, true);
}
BENCHMARK(BM_GameFrameLogicAndRender)->Unit(benchmark::kMillisecond);

void BM_GameFrameFullHudLogic(benchmark::State& state) {
    BusyHudFrames(state, false);
}
BENCHMARK(BM_GameFrameFullHudLogic)->Unit(benchmark::kMillisecond);

void BM_GameFrameFullHudLogicAndRender(benchmark::State& state) {
    BusyHudFrames(state, true);
}
BENCHMARK(BM_GameFrameFullHudLogicAndRender)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
