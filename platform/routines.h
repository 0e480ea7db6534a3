#pragma once

#include <cstdint>
#include <functional>

#include "platform/runtime/coroutine_compat.h"

namespace platform {

/// Identifies a started routine, for `Component::StopRoutine`. An empty handle stops nothing.
struct RoutineHandle {
    std::uint64_t id = 0;
    constexpr explicit operator bool() const { return id != 0; }
    constexpr bool operator==(const RoutineHandle&) const = default;
};

struct RoutineTask;

/// A routine: a C++20 coroutine that runs across frames. Write it as a member function returning
/// `Routine` and start it with `Component::StartRoutine(Foo())`; it runs at once up to its first
/// wait, then resumes in the routines stage of later frames (after Update, before LateUpdate).
/// A routine stops when it returns, when `StopRoutine`/`StopAllRoutines` is called, when its
/// owner component is destroyed, or when the owner's object is deactivated.
///
/// Waits (`co_await`): `WaitForSeconds{s}` (game time: stops while the time scale is 0),
/// `WaitForSecondsRealtime{s}`, `NextFrame{}`, `WaitFrames{n}`, `WaitUntil{pred}`,
/// `WaitWhile{pred}`, and another `Routine`, which runs nested and resumes the caller when done.
/// Every wait but a satisfied `WaitUntil`/`WaitWhile` lasts at least until the next frame.
///
/// Lambdas that capture must outlive the routine they create; prefer member functions, or pass
/// what the routine needs as parameters (parameters are copied into the routine's frame).
class Routine {
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    /// True when this holds a coroutine that has not finished.
    bool valid() const { return handle_ && !handle_.done(); }
    /// Gives the coroutine away (the scheduler takes it over).
    Handle Release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

    /// Awaiting a routine runs it nested inside the awaiting one.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        void await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const noexcept { return Awaiter{handle_}; }

private:
    Handle handle_;
};

/// What a suspended routine waits for; lives in the outermost routine's promise.
struct RoutineTask {
    enum class Wait { None, Frames, GameTime, RealTime, Until, While };
    Wait wait = Wait::None;
    int resumeFrame = 0;  ///< earliest frame count at which the routine may resume
    double until = 0.0;   ///< deadline in game or real seconds
    const std::function<bool()>* predicate =
        nullptr;           ///< owned by the awaiter in the routine's frame
    Routine::Handle leaf;  ///< the innermost running routine, the one to resume
    bool failed = false;
};

struct Routine::promise_type {
    RoutineTask ownTask;
    RoutineTask* task = &ownTask;  ///< the outermost routine's task, shared by nested ones
    Handle parent;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle self) noexcept { (void)self; }
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
};

/// Waits `seconds` of game time (scaled; does not advance while the time scale is 0).
struct WaitForSeconds {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const;
    void await_resume() const noexcept {}
};

/// Waits `seconds` of frame time, unaffected by the time scale.
struct WaitForSecondsRealtime {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const;
    void await_resume() const noexcept {}
};

/// Resumes in the next frame's routines stage.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const;
    void await_resume() const noexcept {}
};

/// Resumes `frames` frames later (at least one).
struct WaitFrames {
    int frames = 1;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const;
    void await_resume() const noexcept {}
};

/// Resumes once `predicate` returns true; checked now and then once per frame.
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return !predicate || predicate(); }
    void await_suspend(Routine::Handle routine);
    void await_resume() const noexcept {}
};

/// Resumes once `predicate` returns false; checked now and then once per frame.
struct WaitWhile {
    std::function<bool()> predicate;
    bool await_ready() const { return !predicate || !predicate(); }
    void await_suspend(Routine::Handle routine);
    void await_resume() const noexcept {}
};

}  // namespace platform
