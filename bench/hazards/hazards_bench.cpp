// One frame of the Game scene in the busiest tier (the last biome at its third tier, where the
// most enemies, traps and pickups are placed) while the autoplay bot fights through it: the
// logic alone, and the logic with the world and interface drawn. Budgets: 0.3 ms and 1.5 ms.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/common/scene_bench.h"
#include "core/game_manager.h"
#include "hazards/enemy.h"
#include "hazards/pickup.h"
#include "hazards/projectile.h"
#include "hazards/trap.h"
#include "hazards/trap_bear.h"
#include "hazards/trap_falling.h"
#include "platform/objects.h"
#include "platform/scenes.h"
#include "player/player.h"
#include "player/stat_manager.h"
#include "scenes/run_assembly.h"

namespace {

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
        : bench_("hazards", {.physics = true, .animators = true, .draw = render}) {
        bench::SceneBench::AddGameManager();
        core::GameManager::Data().currentBiome = "magma";
        core::GameManager::Data().currentTier = 2;
        platform::SceneManager::Register(
            "Game", [] { scenes::AssembleRun({.autoplay = true, .intro = false}); });
        platform::SceneManager::LoadScene("Game");
        Frame();
        // Hearts enough to fight on for the whole measurement, so that the frames stay busy.
        player::StatManager::Instance()->InitializeStats({.maxHealth = 100000.0f});
        bench::SceneBench::Frames(1200);
    }

    void Frame() { bench::SceneBench::Frame(); }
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
    bench::SceneBench bench_;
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
