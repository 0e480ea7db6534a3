#include <benchmark/benchmark.h>

#include "platform/frame.h"
#include "platform/objects.h"

namespace {

class Counter : public platform::Component {
public:
    void Update() override { ++count; }
    int count = 0;
};

// One frame of the loop with `range(0)` components that each have a trivial Update, spread
// over objects of 4 components each as in a typical scene.
void BM_FrameWithTrivialUpdates(benchmark::State& state) {
    platform::ScopedRuntime runtime;
    const auto components = static_cast<int>(state.range(0));
    for (int i = 0; i < components / 4; ++i) {
        platform::GameObject& object = platform::GameObject::Create("updater");
        for (int j = 0; j < 4; ++j) {
            object.AddComponent<Counter>();
        }
    }
    platform::FrameLoop::Frame(1.0f / 60.0f);  // start everything outside the timing
    for (auto _ : state) {
        platform::FrameLoop::Frame(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * components);
}
BENCHMARK(BM_FrameWithTrivialUpdates)->Arg(2000)->Unit(benchmark::kMicrosecond);

// Resolving handles, as components do when they follow references every frame.
void BM_HandleGet(benchmark::State& state) {
    platform::ScopedRuntime runtime;
    std::vector<platform::Handle<Counter>> handles;
    for (int i = 0; i < 2000; ++i) {
        handles.emplace_back(platform::GameObject::Create("o").AddComponent<Counter>());
    }
    for (auto _ : state) {
        int live = 0;
        for (const auto& handle : handles) {
            live += handle ? 1 : 0;
        }
        benchmark::DoNotOptimize(live);
    }
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_HandleGet)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
