// Mixing cost of one frame's worth of sound (1/60 s = 800 frames at 48 kHz).
// Goal: 32 voices in at most 0.1 ms.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/audio.h"

namespace {

constexpr int kFrameFrames = 800;

platform::AudioClip ToneClip(int channels, int frames) {
    std::vector<float> samples(static_cast<std::size_t>(channels * frames));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.01f * std::sin(0.05f * i);
    return platform::AudioClip::FromSamples("tone", std::move(samples), channels);
}

// `voices` looping sources; every other one resampled (pitch not a whole number), the way
// varied effects play.
void MixVoices(benchmark::State& state, int channels) {
    const int voices = static_cast<int>(state.range(0));
    platform::AudioEngine engine;
    const platform::AudioClip clip = ToneClip(channels, 24000);
    // Declared after the engine, so the sources are destroyed before the engine they were built
    // on.
    std::vector<std::unique_ptr<platform::AudioSource>> sources;
    for (int i = 0; i < voices; ++i) {
        // Odd voices get different pitches: voice 1 plays at 1.037, voice 31 at 2.147. Without
        // looping, a clip at pitch 1 would end after 30 renders (24000 / 800) and later iterations
        // would mix fewer voices.
        sources.push_back(std::make_unique<platform::AudioSource>(
            platform::AudioSourceDef{.clip = clip,
                                     .volume = 0.5f,
                                     .pitch = i % 2 == 0 ? 1.0f : 1.0f + 0.037f * i,
                                     .loop = true,
                                     .group = platform::AudioGroup::Effects},
            engine));
        sources.back()->Play();
    }
    // Two floats per frame whatever the clip's channel count, so mono voices are mixed into a
    // stereo buffer too.
    std::vector<float> out(2 * kFrameFrames);
    for (auto _ : state) {
        engine.Render(out);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    // Each iteration counts voices times frames, 32 * 800 = 25600, and kIsRate divides the total
    // by the elapsed time.
    state.counters["voice_frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * voices * kFrameFrames,
                           benchmark::Counter::kIsRate);
}

void BM_MixMonoVoicesOneFrame(benchmark::State& state) {
    MixVoices(state, 1);
}
void BM_MixStereoVoicesOneFrame(benchmark::State& state) {
    MixVoices(state, 2);
}

BENCHMARK(BM_MixMonoVoicesOneFrame)
    ->Arg(1)
    ->Arg(8)
    ->Arg(32)
    ->Arg(64)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MixStereoVoicesOneFrame)->Arg(32)->Unit(benchmark::kMicrosecond);

// Start-up cost of synthesizing every shipped record.
void BM_LoadShippedClips(benchmark::State& state) {
    // A new library per iteration makes every load start from empty; its construction and
    // destruction are timed too.
    for (auto _ : state) {
        platform::AudioClipLibrary library;
        auto errors = library.LoadAssets(std::string(TILERUN_SOURCE_DIR) + "/assets");
        benchmark::DoNotOptimize(errors);
    }
}
BENCHMARK(BM_LoadShippedClips)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
