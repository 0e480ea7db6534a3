/*
 * Runs one game frame as a fixed sequence of runtime phases and registered stages, and keeps the
 * stage list of each slot. The lists live in the shared Runtime and hold raw pointers: a stage
 * enters one when constructed or through AddStage, and its destructor takes it out. Removal only
 * nulls the entry; the holes are swept out at the end of a frame, or at once outside one. Each
 * completed frame leaves its timings behind for lastFrameTimes.
 */
#include "platform/frame.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/log.h"
#include "platform/runtime/runtime.h"
#include "platform/time.h"

namespace platform {

namespace {

// The last frame's timings; the loop runs on one thread.
FrameTimes gLastFrameTimes;

double SecondsBetween(std::chrono::steady_clock::time_point a,
                      std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

void RunStages(Runtime& runtime, FrameSlot slot) {
    auto& stages = runtime.stages[static_cast<std::size_t>(slot)];
    // Stages added while the slot runs wait for the next frame; removed ones are skipped.
    const std::size_t count = stages.size();
    // Indexes, not iterators: a stage that registers another one from Run may make the vector
    // reallocate.
    for (std::size_t i = 0; i < count; ++i) {
        if (FrameStage* stage = stages[i]) {
            stage->Run();
        }
    }
}

void CompactStages(Runtime& runtime) {
    if (!runtime.stagesDirty) {
        return;
    }
    for (auto& stages : runtime.stages) {
        // Erasing keeps the order of the remaining stages, so they still run in the order they
        // were registered.
        std::erase(stages, nullptr);
    }
    runtime.stagesDirty = false;
}

}  // namespace

FrameStage::FrameStage(FrameSlot slot) {
    Runtime::Get().stages[static_cast<std::size_t>(slot)].push_back(this);
}

FrameStage::~FrameStage() {
    FrameLoop::RemoveStage(*this);
}

// The order of a frame lives here and nowhere else; frame.h documents it.
void FrameLoop::Frame(float unscaledDeltaSeconds) {
    Runtime& runtime = Runtime::Get();
    if (runtime.inFrame()) {
        Logger::LogError("[Frame] Frame() called from inside a frame; ignored");
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    runtime.BeginFrame(unscaledDeltaSeconds);
    RunStages(runtime, FrameSlot::Input);
    runtime.StartQueued();

    // Fixed steps consume whole 0.02 s slices of the game time accumulated so far. Past the cap
    // the backlog is dropped: physics then runs slower than real time instead of spiralling.
    const double step = Time::fixedDeltaTime();
    int steps = 0;
    // The tolerance absorbs rounding in the sum: 0.01999995 counts as a full 0.02 step, and the
    // tiny negative rest is clamped to 0 below.
    while (runtime.clock.fixedAccumulator + 1e-7 >= step && steps < kMaxFixedStepsPerFrame) {
        runtime.BeginFixedStep();
        RunStages(runtime, FrameSlot::FixedStep);
        runtime.EndFixedStep();
        runtime.clock.fixedAccumulator -= step;
        ++steps;
    }
    // Still a whole step left means the cap ended the loop. Only the fraction survives: a backlog
    // of 0.05 s leaves 0.01 s.
    if (runtime.clock.fixedAccumulator + 1e-7 >= step) {
        runtime.clock.fixedAccumulator = std::fmod(runtime.clock.fixedAccumulator, step);
    }
    runtime.clock.fixedAccumulator = std::max(runtime.clock.fixedAccumulator, 0.0);
    runtime.clock.fixedStepsLastFrame = steps;

    runtime.RunUpdate();
    runtime.RunRoutines();
    RunStages(runtime, FrameSlot::Tweens);
    RunStages(runtime, FrameSlot::Animation);
    runtime.RunLateUpdate();
    RunStages(runtime, FrameSlot::Cameras);
    const auto renderStart = std::chrono::steady_clock::now();
    RunStages(runtime, FrameSlot::Render);
    const auto renderEnd = std::chrono::steady_clock::now();
    RunStages(runtime, FrameSlot::Audio);
    runtime.EndFrame();
    CompactStages(runtime);
    const double render = SecondsBetween(renderStart, renderEnd);
    // Update is everything but the render slot, so audio and the cleanup count too: a 10 ms frame
    // with 4 ms of rendering reports 6 and 4. `present` stays 0 here, since Frame shows nothing.
    gLastFrameTimes = {.update = SecondsBetween(start, std::chrono::steady_clock::now()) - render,
                       .render = render};
}

void FrameLoop::AddStage(FrameSlot slot, FrameStage& stage) {
    // Removing first keeps a stage in one slot at most; adding it again moves it to the end of the
    // list.
    RemoveStage(stage);
    Runtime::Get().stages[static_cast<std::size_t>(slot)].push_back(&stage);
}

void FrameLoop::RemoveStage(FrameStage& stage) {
    Runtime& runtime = Runtime::Get();
    for (auto& stages : runtime.stages) {
        for (FrameStage*& entry : stages) {
            if (entry == &stage) {
                entry = nullptr;
                runtime.stagesDirty = true;
            }
        }
    }
    // Inside a frame RunStages may be walking a list; erasing entry 0 while it runs would shift
    // the next stage into its place and skip it.
    if (!runtime.inFrame()) {
        CompactStages(runtime);
    }
}

FrameTimes FrameLoop::lastFrameTimes() {
    return gLastFrameTimes;
}

int FrameLoop::fixedStepsLastFrame() {
    return Runtime::Get().clock.fixedStepsLastFrame;
}

bool FrameLoop::inFrame() {
    return Runtime::Get().inFrame();
}

}  // namespace platform
