// Launch to first frame and peak memory of the real executable, measured from outside the way a
// player meets them: a fresh process each time.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct ChildResult {
    bool ok = false;
    double seconds = 0.0;
    long peakKilobytes = 0;
};

ChildResult RunChild(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", 0, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", 0, 0);

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    ChildResult result;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        result.seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        result.peakKilobytes = usage.ru_maxrss;
    }
    posix_spawn_file_actions_destroy(&actions);
    return result;
}

void Measure(benchmark::State& state, const std::vector<std::string>& args) {
    long peak = 0;
    for (auto _ : state) {
        const auto child = RunChild(args);
        if (!child.ok) {
            state.SkipWithError("the game did not run");
            return;
        }
        state.SetIterationTime(child.seconds);
        peak = std::max(peak, child.peakKilobytes);
    }
    state.counters["peak_MB"] = static_cast<double>(peak) / 1024.0;
}

// One frame, then exit: everything from exec to the first finished frame, plus a clean exit.
void BM_LaunchToFirstFrameHeadless(benchmark::State& state) {
    Measure(state,
            {TILERUN_BINARY, "--headless", "--frames", "1", "--start-scene", "FallingCrates"});
}
BENCHMARK(BM_LaunchToFirstFrameHeadless)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

// The same through a real window; needs a display (run under xvfb-run), skipped without one.
void BM_LaunchToFirstFrameWindow(benchmark::State& state) {
    if (std::getenv("DISPLAY") == nullptr) {
        state.SkipWithError("no DISPLAY: run under xvfb-run");
        return;
    }
    Measure(state, {TILERUN_BINARY, "--frames", "1", "--mute", "--start-scene", "FallingCrates"});
}
BENCHMARK(BM_LaunchToFirstFrameWindow)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

// Peak resident memory of the sample scene after ten seconds of play with a full floor of bodies.
void BM_SampleScenePeakMemory(benchmark::State& state) {
    Measure(state,
            {TILERUN_BINARY, "--headless", "--frames", "600", "--start-scene", "FallingCrates"});
}
BENCHMARK(BM_SampleScenePeakMemory)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
