// A whole frame of the Game scene as the app runs it: the autoplay bot playing, every engine
// stage in its slot (physics, tweens, animators and cameras, the world render, the interface,
// the audio mix), into a 360x640 framebuffer and into a tall phone's 360x780. Beside it, the
// render alone and the floor the render cannot beat: storing every framebuffer pixel once.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <optional>

#include "abilities/ability_manager.h"
#include "bench/common/scene_bench.h"
#include "core/bootloader.h"
#include "core/game_manager.h"
#include "platform/animation.h"
#include "platform/application.h"
#include "platform/audio_stage.h"
#include "platform/cameras.h"
#include "platform/objects.h"
#include "platform/scenes.h"
#include "platform/sprites.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "platform/ui_stage.h"
#include "player/autoplay.h"
#include "scenes/register_scenes.h"

namespace {

constexpr int kWarmUpFrames = 600;

/// The Game scene booted the way the app boots it, with the app's stages, warmed up past its
/// first tiles. `render` false leaves the render slot empty so the caller can time it alone.
class GameRun {
public:
    GameRun(int height, bool render) : bench_("game", {.physics = true, .tweens = true}, height) {
        platform::Framebuffer& framebuffer = bench_.framebuffer();
        platform::Sprites::LoadAll();
        platform::Screen::SetSize(1080, height * 3);
        platform::Camera::SetTargetSize(framebuffer.Width(), framebuffer.Height());
        animation_.emplace();
        if (render) {
            render_.emplace(framebuffer);
        }
        ui_.emplace(framebuffer);
        if (!render) {
            // The interface's update stays in the frame; only its drawing is timed apart.
            ui_.reset();
            uiUpdate_.emplace(platform::FrameSlot::Input, [] {
                platform::UiStage::Update(platform::Time::unscaledDeltaTime());
            });
        }
        audio_.emplace();
        player::SetAutoplay(true);
        scenes::RegisterGameScenes();
        core::Bootloader::Execute();
        platform::SceneManager::LoadScene("Game");
        bench::SceneBench::Frames(kWarmUpFrames);
    }
    ~GameRun() { player::SetAutoplay(false); }

    void Frame() { bench::SceneBench::Frame(); }
    /// What the render slot draws: the world through the main camera, then the interface over
    /// it. Returns the seconds the world took; the rest went to the interface.
    double Render() {
        const auto start = std::chrono::steady_clock::now();
        platform::Renderer::Render(bench_.framebuffer());
        const auto world = std::chrono::steady_clock::now();
        platform::UiStage::Draw(bench_.framebuffer());
        return std::chrono::duration<double>(world - start).count();
    }
    int step() const { return core::GameManager::Session().step(); }
    platform::Framebuffer& framebuffer() { return bench_.framebuffer(); }

private:
    bench::SceneBench bench_;
    std::optional<platform::AnimationFrameStages> animation_;
    std::optional<platform::RenderStage> render_;
    std::optional<platform::UiFrameStages> ui_;
    std::optional<platform::FunctionStage> uiUpdate_;
    std::optional<platform::AudioMixStage> audio_;
};

// Range 0: framebuffer height (640 is 9:16, 780 a 9:19.5 phone).
void BM_GameFrame(benchmark::State& state) {
    GameRun run(static_cast<int>(state.range(0)), true);
    const int startStep = run.step();
    for (auto _ : state) {
        run.Frame();
    }
    state.counters["steps"] = run.step() - startStep;
}
BENCHMARK(BM_GameFrame)->Arg(640)->Arg(780)->Unit(benchmark::kMicrosecond);

// The render slot alone (world and interface), timed after each frame's logic.
void BM_GameFrameRender(benchmark::State& state) {
    GameRun run(static_cast<int>(state.range(0)), false);
    double world = 0.0;
    double total = 0.0;
    for (auto _ : state) {
        run.Frame();
        const auto start = std::chrono::steady_clock::now();
        world += run.Render();
        benchmark::DoNotOptimize(run.framebuffer().Pixels().data());
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        total += seconds;
        state.SetIterationTime(seconds);
    }
    // The split of the mean frame: the world render, and the interface drawn over it.
    const double frames =
        static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["world_us"] = world / frames * 1e6;
    state.counters["interface_us"] = (total - world) / frames * 1e6;
}
BENCHMARK(BM_GameFrameRender)->Arg(640)->Arg(780)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Every ability record active at once (one of each kind) on top of the run's own: range 0 is 1
// for the whole frame, 0 for the logic alone (the render slot left empty). A run the bot loses
// is followed by a new one, whose manager gets the full set again.
void BM_GameFrameAllAbilities(benchmark::State& state) {
    const bool render = state.range(0) != 0;
    GameRun run(platform::Framebuffer::kDefaultHeight, render);
    platform::Handle<abilities::AbilityManager> manager;
    std::int64_t active = 0;
    for (auto _ : state) {
        if (!manager) {
            state.PauseTiming();
            if (auto* found = platform::FindObjectOfType<abilities::AbilityManager>()) {
                manager = platform::Handle(found);
                for (const auto& [id, record] : found->catalog->records()) {
                    found->AddAbility(id);
                }
                active = static_cast<std::int64_t>(found->abilities().size());
            }
            state.ResumeTiming();
        }
        run.Frame();
    }
    state.counters["abilities"] = static_cast<double>(active);
}
BENCHMARK(BM_GameFrameAllAbilities)
    ->ArgName("render")
    ->Arg(0)
    ->Arg(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly()
    ->Unit(benchmark::kMicrosecond);

// The framebuffer clear, which every frame begins with.
void BM_FramebufferClear(benchmark::State& state) {
    platform::Framebuffer fb(platform::Framebuffer::kDefaultWidth,
                             static_cast<int>(state.range(0)));
    for (auto _ : state) {
        fb.Clear({20, 20, 30, 255});
        benchmark::DoNotOptimize(fb.Pixels().data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(fb.Pixels().size_bytes()));
}
BENCHMARK(BM_FramebufferClear)->Arg(640)->Arg(780)->Unit(benchmark::kMicrosecond);

// The store floor: every framebuffer byte written once by memset, the least any full redraw
// costs.
void BM_StoreFloor(benchmark::State& state) {
    platform::Framebuffer fb(platform::Framebuffer::kDefaultWidth,
                             static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::memset(static_cast<void*>(fb.Pixels().data()), 0x40, fb.Pixels().size_bytes());
        benchmark::DoNotOptimize(fb.Pixels().data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(fb.Pixels().size_bytes()));
}
BENCHMARK(BM_StoreFloor)->Arg(640)->Arg(780)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
