#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/tween/tween_node.h"

namespace platform::tween_detail {

/// Builds handles for the manager's slots (the handle's constructor is not public).
struct Access {
    static Tween Make(std::int32_t index, std::uint32_t generation);
};

/// Owns every tween. Nodes live in slots addressed by (index, generation) so that a handle to
/// a finished tween never reaches a reused slot; node memory is kept for reuse.
class TweenManager {
public:
    static TweenManager& Instance();

    /// Creates a node and schedules it as a top-level tween; returns its slot index.
    std::int32_t Create(std::unique_ptr<ValueBinding> value, double duration, bool isSequence);
    /// The live node for a handle, or null.
    TweenNode* Find(std::uint32_t index, std::uint32_t generation);
    TweenNode* Node(std::int32_t index) {
        return slots_[static_cast<std::size_t>(index)].node.get();
    }
    std::uint32_t Generation(std::int32_t index) const {
        return slots_[static_cast<std::size_t>(index)].generation;
    }

    void Update(float deltaTime, float unscaledDeltaTime);
    void Kill(TweenNode& node, bool complete);
    void Complete(TweenNode& node);
    int KillTarget(const void* key, bool complete);
    void KillAll();
    bool IsTweening(const void* key) const;
    int ActiveCount() const;

    /// Moves the node at `child` into `sequence` at `start`. False (with an error logged) when
    /// the child cannot be nested.
    bool Nest(TweenNode& sequence, std::int32_t sequenceIndex, std::int32_t child, double start);

private:
    struct Slot {
        std::unique_ptr<TweenNode> node;
        std::uint32_t generation = 1;
        bool used = false;
    };

    /// Moves the node to `to` seconds (clamped to its length) and applies it. Returns false when
    /// the node was killed by one of its callbacks.
    bool Goto(TweenNode& node, double to);
    /// The node's own time at `to` (0 while played back into its delay), starting it with its
    /// onStart when first reached. Empty when there is nothing to show yet, or when a callback
    /// killed it (`alive` false).
    std::optional<double> Enter(TweenNode& node, double to, bool& alive);
    /// The rest of `Goto` once the node is entered, `a` being its own time at `to`.
    bool GotoValue(TweenNode& node, double from, double to, double a);
    bool GotoSequence(TweenNode& node, double from, double to, double a);
    /// Plays the inside of one loop of a sequence from `from` to `to` (inner seconds); `from`
    /// below 0 means the loop has just begun, so callbacks at 0 fire.
    bool RenderSequence(TweenNode& node, double from, double to);
    /// Sets every nested tween already touched back to its start, last ones first.
    bool RewindSequence(TweenNode& node);
    void Begin(TweenNode& node);
    void Finish(TweenNode& node);
    bool Fire(TweenNode& node, std::function<void()>& callback);
    void Release(std::int32_t index);
    void Sweep();

    std::vector<Slot> slots_;
    std::vector<std::int32_t> freeSlots_;
    std::vector<std::int32_t> roots_;
    bool updating_ = false;
};

}  // namespace platform::tween_detail
