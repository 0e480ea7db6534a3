#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace core {

/// Calls from the game core into subsystems built on top of it (idle check, pause panel). Each is
/// empty until its subsystem installs it at start-up; an empty hook is skipped, so the core runs on
/// its own in tests and before those subsystems exist.
struct GameHooks {
    /// The idle timer is reset (a fresh start of play).
    static inline std::function<void()> resetIdleTimer;
    /// Pause through the loaded scene's pause panel, if it has one.
    static inline std::function<void()> pauseFromSuspend;

    /// Calls `hook(args...)` when it is installed.
    template <class Hook, class... Args>
    static void Call(const Hook& hook, Args&&... args) {
        if (hook) {
            hook(std::forward<Args>(args)...);
        }
    }
};

}  // namespace core
