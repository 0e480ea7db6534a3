// One frame of the Game scene in the busiest tier (the last biome at its third tier, where the
// most enemies, traps and pickups are placed) while the autoplay bot fights through it: the
// logic alone, and the logic with the world and interface drawn. Budgets: 0.3 ms and 1.5 ms.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>

#include "core/game_manager.h"
#include "core/game_settings.h"
#include "hazards/enemy.h"
#include "hazards/pickup.h"
#include "hazards/projectile.h"
#include "hazards/trap.h"
#include "hazards/trap_bear.h"
#include "hazards/trap_falling.h"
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
#include "platform/ui.h"
#include "player/player.h"
#include "player/stat_manager.h"
#include "scenes/run_assembly.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

template <class T>
int CountNear(float x, float reach) {
    int count = 0;
    for (const T* item : platform::FindObjectsOfType<T>()) {
        count += std::abs(item->transform().position().x - x) <= reach ? 1 : 0;
    }
    return count;
}

/// A run of the Game scene in magma at tier 3, warmed up into the thick of it.
class BenchRun {
public:
    explicit BenchRun(bool render)
        : folder_(std::filesystem::temp_directory_path() /
                  ("tilerun-bench-hazards-" + std::to_string(::getpid()))) {
        platform::Logger::SetSink([](platform::LogLevel, std::string_view) {});
        std::filesystem::create_directories(folder_);
        platform::DataFolder::SetPath(folder_.string());
        platform::Preferences::Reset();
        core::GameSettings::Reload();
        platform::Sprites::SetRoot(std::string(TILERUN_SOURCE_DIR) + "/assets");
        platform::Physics2D::ResetForTests();
        platform::Random::SetSeed(7);
        platform::FrameLoop::AddStage(platform::FrameSlot::FixedStep, physics_);
        platform::FrameLoop::AddStage(platform::FrameSlot::Animation, animators_);
        if (render) {
            render_.emplace(framebuffer_);
            ui_.emplace(framebuffer_);
        }
        auto& bootables = platform::GameObject::Create("Bootables");
        platform::DontDestroyOnLoad(bootables);
        bootables.AddComponent<core::GameManager>();
        core::GameManager::Data().currentBiome = "magma";
        core::GameManager::Data().currentTier = 2;
        platform::SceneManager::Register(
            "Game", [] { scenes::AssembleRun({.autoplay = true, .intro = false}); });
        platform::SceneManager::LoadScene("Game");
        Frame();
        // Hearts enough to fight on for the whole measurement, so that the frames stay busy.
        player::StatManager::Instance()->InitializeStats({.maxHealth = 100000.0f});
        for (int i = 0; i < 1200; ++i) {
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
    /// Hazards and pickups within half a screen's width of the player.
    int hazardsInView() const {
        const player::Player* player = player::Player::Instance();
        const float x = player != nullptr ? player->transform().position().x : 0.0f;
        constexpr float kReach = 6.0f;
        return CountNear<hazards::Enemy>(x, kReach) + CountNear<hazards::Trap>(x, kReach) +
               CountNear<hazards::TrapBear>(x, kReach) +
               CountNear<hazards::TrapFalling>(x, kReach) + CountNear<hazards::Pickup>(x, kReach) +
               CountNear<hazards::Projectile>(x, kReach);
    }

private:
    std::filesystem::path folder_;
    platform::ScopedRuntime runtime_;
    platform::PhysicsStage physics_;
    platform::AnimatorStage animators_;
    platform::Framebuffer framebuffer_;
    std::optional<platform::RenderStage> render_;
    std::optional<platform::UiFrameStages> ui_;
};

void RunFrames(benchmark::State& state, bool render) {
    BenchRun run(render);
    const int startStep = run.step();
    long long hazards = 0;
    long long frames = 0;
    for (auto _ : state) {
        run.Frame();
        // Sampled now and then, so that the count hardly weighs on the timing.
        if (++frames % 64 == 0) {
            state.PauseTiming();
            hazards += run.hazardsInView();
            state.ResumeTiming();
        }
    }
    state.counters["steps"] = run.step() - startStep;
    state.counters["hazardsInView"] =
        frames >= 64 ? static_cast<double>(hazards) / static_cast<double>(frames / 64) : 0.0;
}

void BM_BusiestTierFrameLogic(benchmark::State& state) {
    RunFrames(state, false);
}
BENCHMARK(BM_BusiestTierFrameLogic)->Unit(benchmark::kMillisecond);

void BM_BusiestTierFrameLogicAndRender(benchmark::State& state) {
    RunFrames(state, true);
}
BENCHMARK(BM_BusiestTierFrameLogicAndRender)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
