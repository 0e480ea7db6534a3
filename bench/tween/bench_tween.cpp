#include <benchmark/benchmark.h>

#include <vector>

#include "bench/common/allocation_counter.h"
#include "platform/objects.h"
#include "platform/tween.h"

// Goal: one frame with 1,000 live tweens in at most 0.2 ms.
// Measured (release, AMD EPYC, one core): 54 us for 1,000 float tweens, 31 us for 100
// sequences of 10, 44 us for 1,000 transform moves.

namespace {

using platform::Ease;
using platform::LoopType;
using platform::Sequence;
using platform::Tween;
using platform::Tweens;

// One frame of the tween stage with `count` live float tweens (endless, so none finishes).
void BM_UpdateLiveTweens(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<float> values(static_cast<std::size_t>(count), 0.0f);
    for (int i = 0; i < count; ++i) {
        float* v = &values[static_cast<std::size_t>(i)];
        Tween::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.5f + 0.001f * i)
            .SetEase(static_cast<Ease>(i % platform::kEaseCount))
            .SetLoops(-1, LoopType::Yoyo);
    }
    Tweens::Update(1.0f / 60.0f, 1.0f / 60.0f);
    const long before = bench::AllocationCount();
    for (auto _ : state) {
        Tweens::Update(1.0f / 60.0f, 1.0f / 60.0f);
        benchmark::DoNotOptimize(values.data());
    }
    state.counters["allocs_per_frame"] = static_cast<double>(bench::AllocationCount() - before) /
                                         static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * count);
    Tweens::KillAll();
    Tweens::Update(0.0f, 0.0f);
}
BENCHMARK(BM_UpdateLiveTweens)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The same load inside 100 sequences of 10 tweens, as interface animations are built.
void BM_UpdateSequences(benchmark::State& state) {
    std::vector<float> values(1000, 0.0f);
    for (int s = 0; s < 100; ++s) {
        Sequence seq = Sequence::Create();
        for (int i = 0; i < 10; ++i) {
            float* v = &values[static_cast<std::size_t>(s * 10 + i)];
            seq.Insert(0.05f * i,
                       Tween::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 1.0f));
        }
        seq.SetLoops(-1, LoopType::Yoyo);
    }
    Tweens::Update(1.0f / 60.0f, 1.0f / 60.0f);
    for (auto _ : state) {
        Tweens::Update(1.0f / 60.0f, 1.0f / 60.0f);
        benchmark::DoNotOptimize(values.data());
    }
    Tweens::KillAll();
    Tweens::Update(0.0f, 0.0f);
}
BENCHMARK(BM_UpdateSequences)->Unit(benchmark::kMicrosecond);

// 1,000 move tweens on scene objects: each step also checks that its object still lives.
void BM_UpdateTransformTweens(benchmark::State& state) {
    platform::ScopedRuntime runtime;
    for (int i = 0; i < 1000; ++i) {
        platform::GameObject& go = platform::GameObject::Create("mover");
        Tween::Move(go.transform(), {static_cast<float>(i), 10.0f}, 1.0f)
            .SetLoops(-1, LoopType::Yoyo);
    }
    Tweens::Update(1.0f / 60.0f, 1.0f / 60.0f);
    const long before = bench::AllocationCount();
    for (auto _ : state) {
        Tweens::Update(1.0f / 60.0f, 1.0f / 60.0f);
    }
    state.counters["allocs_per_frame"] = static_cast<double>(bench::AllocationCount() - before) /
                                         static_cast<double>(state.iterations());
    Tweens::KillAll();
    Tweens::Update(0.0f, 0.0f);
}
BENCHMARK(BM_UpdateTransformTweens)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
