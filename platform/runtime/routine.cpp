#include <algorithm>
#include <cmath>

#include "platform/log.h"
#include "platform/routines.h"
#include "platform/runtime/runtime.h"

namespace platform {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) {
            handle_.destroy();
        }
        handle_ = other.handle_;
        other.handle_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) {
        handle_.destroy();
    }
}

// No symmetric transfer: WebAssembly builds lack tail calls. The scheduler sees the new leaf
// (with no wait set) and runs it; when a nested routine finishes it resumes the parent.
void Routine::Awaiter::await_suspend(Handle parent) noexcept {
    promise_type& nested = child.promise();
    nested.parent = parent;
    nested.task = parent.promise().task;
    nested.task->leaf = child;
}

void Routine::promise_type::unhandled_exception() {
    task->failed = true;
    Logger::LogError("[Routines] A routine threw an exception and was stopped");
}

namespace {

void Suspend(Routine::Handle routine, RoutineTask::Wait wait, int frames, double until) {
    RoutineTask& task = *routine.promise().task;
    // A NaN duration would never compare as elapsed; treat it as no wait beyond the next frame.
    if (std::isnan(until)) {
        until = 0.0;
    }
    task.wait = wait;
    task.resumeFrame = Runtime::Get().clock.frameCount + std::max(frames, 1);
    task.until = until;
    task.predicate = nullptr;
    task.leaf = routine;
}

}  // namespace

void WaitForSeconds::await_suspend(Routine::Handle routine) const {
    Suspend(routine, RoutineTask::Wait::GameTime, 1, Runtime::Get().clock.time + seconds);
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle routine) const {
    Suspend(routine, RoutineTask::Wait::RealTime, 1, Runtime::Get().clock.unscaledTime + seconds);
}

void NextFrame::await_suspend(Routine::Handle routine) const {
    Suspend(routine, RoutineTask::Wait::Frames, 1, 0.0);
}

void WaitFrames::await_suspend(Routine::Handle routine) const {
    Suspend(routine, RoutineTask::Wait::Frames, frames, 0.0);
}

void WaitUntil::await_suspend(Routine::Handle routine) {
    Suspend(routine, RoutineTask::Wait::Until, 1, 0.0);
    routine.promise().task->predicate = &predicate;
}

void WaitWhile::await_suspend(Routine::Handle routine) {
    Suspend(routine, RoutineTask::Wait::While, 1, 0.0);
    routine.promise().task->predicate = &predicate;
}

}  // namespace platform
