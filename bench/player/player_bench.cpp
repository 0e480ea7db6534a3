// One frame of the Game scene while the autoplay bot runs it: the logic alone (input, physics,
// updates, routines, tweens, animators), and the logic with the world and interface drawn into
// the 360x640 framebuffer; then both again with the whole HUD at work (hearts lost and healed,
// the bubble gauge, counters, the progress bar sliding, floating texts rising). Budgets:
// 0.3 ms and 1.5 ms.
#include <benchmark/benchmark.h>

#include "bench/common/scene_bench.h"
#include "core/events.h"
#include "core/game_manager.h"
#include "platform/objects.h"
#include "platform/scenes.h"
#include "player/player.h"
#include "player/player_health.h"
#include "scenes/run_assembly.h"
#include "ui/floating_text_manager.h"
#include "ui/health_bar.h"

namespace {

/// A run of the Game scene as the app plays it, warmed up past its first tiles.
class BenchRun {
public:
    explicit BenchRun(bool render)
        : bench_("player", {.physics = true, .tweens = true, .animators = true, .draw = render}) {
        bench::SceneBench::AddGameManager();
        platform::SceneManager::Register(
            "Game", [] { scenes::AssembleRun({.autoplay = true, .intro = false}); });
        platform::SceneManager::LoadScene("Game");
        bench::SceneBench::Frames(600);
    }

    void Frame() { bench::SceneBench::Frame(); }
    int step() const { return core::GameManager::Session().step(); }

private:
    bench::SceneBench bench_;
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
