// How long a save blocks the frame: every settings change and inventory change writes a file
// on the game thread, so these numbers are budgets against a 16.7 ms frame.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "platform/clock.h"
#include "platform/persistence.h"
#include "platform/preferences.h"
#include "platform/random.h"

namespace {

// Creates a new, uniquely named directory on each call, so no benchmark reads or overwrites
// another's files. The caller owns it and deletes it with remove_all after the timed loop.
std::string MakeFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "tilerun-bench-XXXXXX").string();
    // mkdtemp overwrites the six X characters inside the buffer, so pattern has to be a mutable
    // string and holds the real path afterwards. Without a directory there is nothing to measure,
    // hence the abort.
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::abort();
    }
    return pattern;
}

void BM_WriteTextFileAtomic(benchmark::State& state) {
    const std::string folder = MakeFolder();
    const std::string path = folder + "/game.dat";
    const std::string text(static_cast<std::size_t>(state.range(0)), 'x');
    for (auto _ : state) {
        if (!platform::WriteTextFileAtomic(path, text)) {
            state.SkipWithError("write failed");
            // SkipWithError only marks the run as failed; the break leaves the loop, and control
            // still reaches remove_all below.
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
    std::filesystem::remove_all(folder);
}
// The arguments are byte counts: 2 << 10 is 2048 and 64 << 10 is 65536.
BENCHMARK(BM_WriteTextFileAtomic)->Arg(2 << 10)->Arg(64 << 10)->Unit(benchmark::kMicrosecond);

void BM_PreferencesSetIntAndSave(benchmark::State& state) {
    const std::string folder = MakeFolder();
    platform::PreferencesStore store(folder + "/prefs.json");
    for (const char* key : {"MusicVolume", "EffectsVolume", "EnvironmentVolume",
                            "ButtonLayoutDirection", "TotalRestarts", "TotalSessions"}) {
        store.SetInt(key, 1);
    }
    store.SetString(
        "TimeGatedClaims",
        R"({"lastAdWatchTime":"2026-12-23T07:15:00.1234567Z","lastLoginTime":"","currentDay":0})");
    int value = 0;
    for (auto _ : state) {
        // The increment comes first, then the mask, so the stored values run 1, 0, 1, 0. From the
        // second pass on, each save therefore follows a changed value.
        store.SetInt("MusicVolume", ++value & 1);
        benchmark::DoNotOptimize(store.Save());
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PreferencesSetIntAndSave)->Unit(benchmark::kMicrosecond);

void BM_PreferencesLoad(benchmark::State& state) {
    const std::string folder = MakeFolder();
    platform::PreferencesStore store(folder + "/prefs.json");
    for (int i = 0; i < 16; ++i) {
        store.SetInt("Key" + std::to_string(i), i);
    }
    // Saved once before timing so that Load has a file with the 16 keys to read.
    store.Save();
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.Load());
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PreferencesLoad)->Unit(benchmark::kMicrosecond);

void BM_FormatAndParseRoundTrip(benchmark::State& state) {
    // Read once outside the loop, so the clock call is not part of the timing.
    const platform::UtcTime now = platform::UtcNow();
    for (auto _ : state) {
        benchmark::DoNotOptimize(platform::ParseRoundTrip(platform::FormatRoundTrip(now)));
    }
}
BENCHMARK(BM_FormatAndParseRoundTrip);

void BM_RandomRangeInt(benchmark::State& state) {
    platform::Random::InitState(1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(platform::Random::Range(0, 100));
    }
}
BENCHMARK(BM_RandomRangeInt);

void BM_RandomRangeFloat(benchmark::State& state) {
    platform::Random::InitState(1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(platform::Random::Range(0.0f, 100.0f));
    }
}
BENCHMARK(BM_RandomRangeFloat);

}  // namespace

BENCHMARK_MAIN();
