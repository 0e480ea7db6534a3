#pragma once

#include <cstdint>
#include <vector>

#include "platform/routines.h"

namespace platform {

class Component;

/// Owns every started routine and resumes them once per frame. Part of the runtime context.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Takes over `routine` and runs it up to its first wait.
    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(const Component& owner, RoutineHandle routine);
    void StopAll(const Component& owner);
    bool IsRunning(const Component& owner, RoutineHandle routine) const;
    /// Resumes every routine whose wait is over. `frame`, `gameTime` and `realTime` are the
    /// clock of the current frame.
    void ResumeReady(int frame, double gameTime, double realTime);
    /// Destroys every routine.
    void Clear();
    std::size_t count() const;

private:
    struct Entry {
        std::uint64_t id = 0;
        const Component* owner = nullptr;
        Routine::Handle root;
        bool running = false;
        bool stopRequested = false;
    };

    // Runs the routine at `index` once and destroys it if it finished or was stopped meanwhile.
    void Resume(std::size_t index);
    void Kill(std::size_t index);
    void Compact();

    std::vector<Entry> entries_;
    std::uint64_t lastId_ = 0;
    int depth_ = 0;  // nested ResumeReady/Start calls; entries are compacted only at depth 0
    bool dirty_ = false;
};

}  // namespace platform
