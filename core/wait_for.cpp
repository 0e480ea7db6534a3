#include "core/wait_for.h"

#include "platform/log.h"

namespace core {
namespace {

// Marks the whole routine chain as failed, as an error thrown inside it would, without
// throwing: the scheduler stops the outermost routine when it regains control.
struct FailRoutine {
    bool await_ready() const noexcept { return false; }
    void await_suspend(platform::Routine::Handle routine) const noexcept {
        routine.promise().task->failed = true;
    }
    void await_resume() const noexcept {}
};

}  // namespace

platform::Routine WaitFor::Frames(int frameCount) {
    if (frameCount < 1) {
        platform::Logger::LogError(kFramesError);
        co_await FailRoutine{};
        co_return;
    }
    co_await platform::WaitFrames{frameCount};
}

}  // namespace core
