/*
 * Runs coroutines on behalf of components, from one wait to the next. Start takes over a frame,
 * records it as an entry and runs it; ResumeReady later tests the recorded wait and passes due
 * entries to Resume. Finishing and stopping both end in Kill, which empties the entry but leaves
 * it in place. Compact removes emptied entries once no Start or ResumeReady call is in progress,
 * because those calls address entries by index.
 */
#include "platform/runtime/routine_scheduler.h"

#include <utility>

namespace platform {

RoutineScheduler::~RoutineScheduler() {
    Clear();
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    Routine::Handle root = routine.Release();
    if (!root) {
        return {};
    }
    if (root.done()) {
        root.destroy();
        return {};
    }
    root.promise().task->leaf = root;
    const std::uint64_t id = ++lastId_;
    entries_.push_back(Entry{id, &owner, root});
    ++depth_;
    Resume(entries_.size() - 1);
    --depth_;
    Compact();
    return RoutineHandle{id};
}

// The task lives in the root's coroutine frame, not in the vector, so this reference survives a
// reallocation and stays good until Kill destroys the frame.
void RoutineScheduler::Resume(std::size_t index) {
    // Entries may be appended while the routine runs, so it is always re-read by index.
    RoutineTask& task = entries_[index].root.promise().ownTask;
    // While this is set, Stop and StopAll record a request instead of destroying a frame that is
    // executing; the request is honoured once control returns here.
    entries_[index].running = true;
    // Runs the routine until it waits, stepping into nested routines it awaits and back out to
    // their callers when they finish, without growing the stack.
    for (;;) {
        Routine::Handle leaf = task.leaf;
        if (leaf.done()) {
            Routine::Handle parent = leaf.promise().parent;
            if (!parent) {
                break;
            }
            task.leaf = parent;
        }
        task.wait = RoutineTask::Wait::None;
        task.predicate = nullptr;
        task.leaf.resume();
        if (task.failed || entries_[index].stopRequested) {
            break;
        }
        // A wait of None with an unfinished leaf loops and resumes at once. A finished leaf loops
        // too, so its caller continues within the same call.
        if (task.wait != RoutineTask::Wait::None && !task.leaf.done()) {
            break;
        }
    }
    entries_[index].running = false;
    if (entries_[index].root.done() || task.failed || entries_[index].stopRequested) {
        Kill(index);
    }
}

// Clears the entry before destroying the frame, so destructors of the routine's locals that call
// back into the scheduler find it already gone. The entry is not touched after destroy(), since
// such a call could grow the vector.
void RoutineScheduler::Kill(std::size_t index) {
    Entry& entry = entries_[index];
    Routine::Handle root = entry.root;
    entry.root = nullptr;
    entry.owner = nullptr;
    dirty_ = true;
    // Destroying the outermost frame also destroys the nested routines it is awaiting.
    if (root) {
        root.destroy();
    }
}

void RoutineScheduler::Stop(const Component& owner, RoutineHandle routine) {
    if (!routine) {
        return;
    }
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].id == routine.id && entries_[i].owner == &owner && entries_[i].root) {
            if (entries_[i].running) {
                entries_[i].stopRequested = true;
            } else {
                Kill(i);
            }
            break;
        }
    }
    Compact();
}

void RoutineScheduler::StopAll(const Component& owner) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].owner == &owner && entries_[i].root) {
            if (entries_[i].running) {
                entries_[i].stopRequested = true;
            } else {
                Kill(i);
            }
        }
    }
    Compact();
}

// A routine that is waiting counts as running; one with a pending stop request does not, even
// while it still executes.
bool RoutineScheduler::IsRunning(const Component& owner, RoutineHandle routine) const {
    for (const Entry& entry : entries_) {
        if (entry.id == routine.id && entry.owner == &owner) {
            return entry.root && !entry.stopRequested;
        }
    }
    return false;
}

void RoutineScheduler::ResumeReady(int frame, double gameTime, double realTime) {
    ++depth_;
    // Routines started during this pass already ran up to their first wait.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!entries_[i].root || entries_[i].running) {
            continue;
        }
        const RoutineTask& task = entries_[i].root.promise().ownTask;
        bool ready = frame >= task.resumeFrame;
        switch (task.wait) {
            case RoutineTask::Wait::None:
            case RoutineTask::Wait::Frames:
                break;
            case RoutineTask::Wait::GameTime:
                // The tolerance absorbs rounding in the summed clock: 0.9999999999 already
                // satisfies a wait until 1.0.
                ready = ready && gameTime + 1e-9 >= task.until;
                break;
            case RoutineTask::Wait::RealTime:
                ready = ready && realTime + 1e-9 >= task.until;
                break;
            case RoutineTask::Wait::Until:
                // The frame test comes first, so the predicate is not called before resumeFrame. A
                // predicate that stops this routine destroys the frame `task` refers to, hence the
                // check below reads the entry alone.
                ready = ready && (task.predicate == nullptr || (*task.predicate)());
                break;
            case RoutineTask::Wait::While:
                ready = ready && (task.predicate == nullptr || !(*task.predicate)());
                break;
        }
        // The predicate may have stopped this very routine.
        if (ready && entries_[i].root && !entries_[i].stopRequested) {
            Resume(i);
        }
    }
    --depth_;
    Compact();
}

void RoutineScheduler::Compact() {
    if (depth_ > 0 || !dirty_) {
        return;
    }
    std::erase_if(entries_, [](const Entry& entry) { return !entry.root; });
    dirty_ = false;
}

// Moves the entries out first, so a frame's destructors that call back in see an empty scheduler
// rather than the list being walked.
void RoutineScheduler::Clear() {
    std::vector<Entry> entries = std::move(entries_);
    entries_.clear();
    for (Entry& entry : entries) {
        if (entry.root && !entry.running) {
            entry.root.destroy();
        }
    }
    dirty_ = false;
}

std::size_t RoutineScheduler::count() const {
    std::size_t live = 0;
    for (const Entry& entry : entries_) {
        live += entry.root ? 1 : 0;
    }
    return live;
}

}  // namespace platform
