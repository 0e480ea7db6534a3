// World generation costs: one chunk of tiles, and a long walk that must keep the number of
// live tiles and the heap flat. Figures and the machine they ran on are in README.md.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdint>

#include "core/game_manager.h"
#include "platform/cameras.h"
#include "platform/frame.h"
#include "platform/log.h"
#include "platform/objects.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/sprites.h"
#include "world/ld.h"
#include "world/run_world.h"
#include "world/tile_manager.h"

namespace {

using namespace platform;

// A run's world from the shipped biomes, with the eraser, and no player.
class BenchWorld {
public:
    BenchWorld() {
        ResetRuntime();
        Physics2D::ResetForTests();
        Physics2D::InstallFrameStage();
        Sprites::SetRoot(TILERUN_SOURCE_DIR "/assets");
        Random::SetSeed(2024);
        world::LD::ResetAll();
        core::GameManager::Session().SetStep(0);
        BuildScope scope;
        GameObject& camera = GameObject::Create("Main Camera");
        camera.SetTag("MainCamera");
        camera.AddComponent<Camera>();
        manager_ = world::BuildRunWorld().tileManager;
    }
    ~BenchWorld() {
        ResetRuntime();
        world::LD::ResetAll();
        core::GameManager::Session().SetStep(0);
    }

    world::TileManager& manager() { return *manager_; }

    static void Frame() { FrameLoop::Frame(1.0f / 60.0f); }
    static void Step() {
        core::GameManager::Session().AddStep(1);
        Frame();
    }
    static std::int32_t step() { return core::GameManager::Session().step(); }

private:
    world::TileManager* manager_ = nullptr;
};

std::size_t LiveObjects() {
    std::size_t count = 0;
    for (const auto& object : detail::AllObjects()) {
        count += object && !object->isDestroying() ? 1 : 0;
    }
    return count;
}

std::size_t HeapInUse() {
    return mallinfo2().uordblks;
}

// One chunk: eight tiles with their heights, contents, objects and colliders. Between chunks
// (untimed) the player walks on so that the row keeps its look-ahead, the eraser clears what is
// behind and biomes change as in a run.
void BM_GenerateChunk(benchmark::State& state) {
    LogCapture quiet;
    BenchWorld world;
    BenchWorld::Frame();
    BenchWorld::Frame();
    std::int64_t tiles = 0;
    for (auto _ : state) {
        const std::int32_t before = world::LD::spawnCount;
        world.manager().GenerateChunk();
        state.PauseTiming();
        tiles += world::LD::spawnCount - before;
        // Walk until the row needs more tiles (or, at a safe zone's end, past the next biome
        // update) without letting the manager generate on its own.
        while (!world.manager().NeedsChunk(BenchWorld::step() + 1) ||
               !world::TileManager::CanSpawnTile(BenchWorld::step() + 1)) {
            BenchWorld::Step();
        }
        core::GameManager::Session().AddStep(1);
        state.ResumeTiming();
    }
    state.counters["tiles_per_chunk"] =
        benchmark::Counter(static_cast<double>(tiles) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_GenerateChunk)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// 100,000 steps of a run, one per frame: live objects, registered tiles and the heap in use,
// read at 1k, 10k and 100k steps.
void BM_LongWalk(benchmark::State& state) {
    LogCapture quiet;
    for (auto _ : state) {
        BenchWorld world;
        for (std::int32_t target : {1000, 10000, 100000}) {
            while (BenchWorld::step() < target) {
                BenchWorld::Step();
            }
            const std::string at = std::to_string(target / 1000) + "k";
            state.counters["live_objects_" + at] = static_cast<double>(LiveObjects());
            state.counters["registered_tiles_" + at] = static_cast<double>(world::LD::tiles.size());
            state.counters["heap_kb_" + at] = static_cast<double>(HeapInUse()) / 1024.0;
            state.counters["biome_index_" + at] = world::LD::biomeIndex;
        }
    }
}
BENCHMARK(BM_LongWalk)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
