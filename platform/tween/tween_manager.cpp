/*
 * Plays tweens and sequences kept in reusable slots. Update moves each root's position forward,
 * and Goto turns that position into a value to apply or into positions for a sequence's children,
 * firing callbacks on the way. Since a callback may kill the tween being played, the playing
 * methods return false once it is dead and their callers stop. Killing just marks a node; Sweep
 * frees the slots at the end of Update, so references held during the pass stay valid.
 */
#include "platform/tween/tween_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/log.h"

namespace platform::tween_detail {
namespace {

// Loops count from 0, so the odd ones are the backward passes of a yoyo.
bool IsOdd(double loop) {
    return std::fmod(loop, 2.0) >= 1.0;
}

// Runs a callback stored in a node. The function is moved out while it runs so that the
// callback may replace or clear it without destroying the running object.
void Call(std::function<void()>& slot) {
    if (!slot) {
        return;
    }
    std::function<void()> running = std::move(slot);
    // A moved-from std::function may still test as non-empty, so it is cleared to make the check
    // after the call reliable.
    slot = nullptr;
    running();
    // Put the function back for later calls, such as the next loop's, unless the callback has
    // stored a new one.
    if (!slot) {
        slot = std::move(running);
    }
}

// Loops completed after `a` seconds past the delay.
double StepsDone(const TweenNode& node, double a, double cycle) {
    if (a < 0.0) {
        return 0.0;
    }
    const double loops = node.Endless() ? std::numeric_limits<double>::infinity() : node.loops;
    // With no length, all loops are over the moment the delay ends.
    if (cycle <= 0.0) {
        return loops;
    }
    // With a cycle of 2 and 3 loops, 5 seconds give 2 finished loops, and 9 seconds give 3 rather
    // than 4.
    return std::min(std::floor(a / cycle), loops);
}

// Where a time past the delay falls within the loops.
struct LoopPoint {
    double loop = 0.0;
    double inner = 0.0;  // seconds inside the loop, already mirrored for backward yoyo passes
    double t = 0.0;      // seconds inside the loop, in playing order
};

// Needs a cycle above 0, since it divides by it. For a yoyo with a cycle of 2, a = 2.5 gives loop
// 1, t = 0.5 and inner = 1.5.
LoopPoint Map(const TweenNode& node, double a, double cycle) {
    LoopPoint p;
    const double k = std::floor(a / cycle);
    // The exact end would otherwise count as the start of a loop that does not exist: 3 loops of 2
    // seconds at a = 6 stay in loop 2 with t = 2.
    if (!node.Endless() && k >= node.loops) {
        p.loop = node.loops - 1;
        p.t = cycle;
    } else {
        p.loop = k;
        p.t = a - k * cycle;
    }
    const bool backward = node.loopType == LoopType::Yoyo && IsOdd(p.loop);
    p.inner = backward ? cycle - p.t : p.t;
    return p;
}

}  // namespace

// The delay runs once, not per loop: delay 1, duration 2 and 3 loops give 7. Infinity for endless
// tweens lets Goto clamp against the length without a special case.
double TweenNode::Length() const {
    if (Endless()) {
        return std::numeric_limits<double>::infinity();
    }
    return delay + duration * loops;
}

TweenManager& TweenManager::Instance() {
    static TweenManager manager;
    return manager;
}

std::int32_t TweenManager::Create(std::unique_ptr<ValueBinding> value, double duration,
                                  bool isSequence) {
    std::int32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::int32_t>(slots_.size());
        // Nodes live on the heap, so pointers and references to them survive when slots_ grows
        // during a callback.
        slots_.push_back(Slot{.node = std::make_unique<TweenNode>()});
    }
    Slot& slot = slots_[static_cast<std::size_t>(index)];
    slot.used = true;
    TweenNode& node = *slot.node;
    node.value = std::move(value);
    node.duration = std::max(0.0, duration);
    node.isSequence = isSequence;
    // Every tween begins as a root; one that joins a sequence later is dropped from this list by
    // Sweep.
    roots_.push_back(index);
    return index;
}

// The generation tells a reused slot from the tween an old handle meant. Killed nodes stop
// resolving at once, even though their slot is freed later.
TweenNode* TweenManager::Find(std::uint32_t index, std::uint32_t generation) {
    if (generation == 0 || index >= slots_.size()) {
        return nullptr;
    }
    Slot& slot = slots_[index];
    if (!slot.used || slot.generation != generation || slot.node->killed) {
        return nullptr;
    }
    return slot.node.get();
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    // A nested pass would advance tweens twice and run Sweep while the outer loop still walks
    // roots_.
    if (updating_) {
        Logger::LogError("[Tween] Tweens::Update called from inside a tween callback; ignored.");
        return;
    }
    updating_ = true;
    // A bad frame time must not poison every tween's clock.
    const double scaled = std::isfinite(deltaTime) ? std::max(0.0f, deltaTime) : 0.0;
    const double unscaled =
        std::isfinite(unscaledDeltaTime) ? std::max(0.0f, unscaledDeltaTime) : 0.0;
    // Tweens created by callbacks during this pass start on the next update.
    const std::size_t count = roots_.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenNode& node = *Node(roots_[i]);
        // Nested tweens can still be listed here until the next Sweep, but their sequence moves
        // them.
        if (node.killed || node.parent != kNoNode || node.paused) {
            continue;
        }
        // A negative position means not yet played; raising it to 0 gives the first update its
        // full frame time.
        const double to = std::max(node.position, 0.0) + (node.unscaled ? unscaled : scaled);
        if (!Goto(node, to)) {
            continue;
        }
        // Goto has already fired onComplete here; Finish adds onKill and marks the node for Sweep.
        if (!node.Endless() && node.position >= node.Length()) {
            Finish(node);
        }
    }
    updating_ = false;
    Sweep();
}

// Moves a node to `to` seconds, counted from the start of its delay, in either direction. Returns
// false if the node is dead afterwards.
bool TweenManager::Goto(TweenNode& node, double to) {
    if (node.killed) {
        return false;
    }
    // A destroyed target is never touched again.
    if (!node.target.IsAlive()) {
        Finish(node);
        return false;
    }
    to = std::clamp(to, 0.0, node.Length());
    const double from = node.position;
    // No movement means no callbacks. A node that has not started must go on, as it may have to
    // start at this very position.
    if (from == to && node.started) {
        return true;
    }
    // Set before any callback runs, so Elapsed() called inside one reports the new time.
    node.position = to;
    bool alive = true;
    const std::optional<double> local = Enter(node, to, alive);
    // No local time means either still waiting in the delay, which leaves the node alive, or
    // killed by its own onStart.
    if (!local) {
        return alive;
    }
    return node.isSequence ? GotoSequence(node, from, to, *local)
                           : GotoValue(node, from, to, *local);
}

void TweenManager::Begin(TweenNode& node) {
    // Set before onStart fires, so a delay or loop count changed in that callback is already
    // refused.
    node.started = true;
    if (node.value) {
        node.value->Begin(node.relative);
    }
}

bool TweenManager::Fire(TweenNode& node, std::function<void()>& callback) {
    Call(callback);
    // The callback may have killed its own node. The memory is still there until Sweep, but the
    // caller must stop playing it.
    return !node.killed;
}

// Turns a position into seconds past the delay and starts the node the first time the delay is
// over. With a delay of 1, position 0.4 gives nothing and position 1.5 gives 0.5.
std::optional<double> TweenManager::Enter(TweenNode& node, double to, bool& alive) {
    alive = true;
    double a = to - node.delay;
    if (a < 0.0) {
        if (!node.started) {
            return std::nullopt;
        }
        // Played back into the delay by a yoyo sequence: show the start.
        a = 0.0;
    }
    if (!node.started) {
        Begin(node);
        if (!Fire(node, node.onStart)) {
            alive = false;
            return std::nullopt;
        }
    }
    return a;
}

bool TweenManager::GotoValue(TweenNode& node, double from, double to, double a) {
    const double cycle = node.duration;
    // A tween without length shows its end value, except a yoyo with an even loop count, whose
    // last pass runs back to the start.
    float p = 1.0f;
    if (cycle > 0.0) {
        const LoopPoint at = Map(node, a, cycle);
        p = static_cast<float>(at.inner / cycle);
    } else if (node.loopType == LoopType::Yoyo && !node.Endless() && node.loops % 2 == 0) {
        p = 0.0f;
    }
    p = std::clamp(p, 0.0f, 1.0f);
    float eased = p;
    // The ends skip the curve, so a tween lands exactly on its start or end value whatever the
    // curve returns there.
    if (p > 0.0f && p < 1.0f) {
        eased = node.customEase ? node.customEase(p) : EaseValue(node.ease, p);
    }
    node.value->Apply(eased);

    // The -1 stands for not played before, which StepsDone counts as no loops done.
    const double prevA = from < 0.0 ? -1.0 : from - node.delay;
    // Fires once per move, however many loops it crossed. Moving backward lowers the count and
    // fires nothing.
    if (StepsDone(node, a, cycle) > StepsDone(node, prevA, cycle) &&
        !Fire(node, node.onStepComplete)) {
        return false;
    }
    if (!Fire(node, node.onUpdate)) {
        return false;
    }
    const double length = node.Length();
    // Fires just on the move that reaches the end. An unplayed tween has a negative `from`, so a
    // zero-length one completes too.
    if (to >= length && from < length && !Fire(node, node.onComplete)) {
        return false;
    }
    return true;
}

// Moves the children from the old point to the new one, splitting the move at a loop boundary so
// that the old loop is played out before the new one begins.
bool TweenManager::GotoSequence(TweenNode& node, double from, double to, double a) {
    const double cycle = node.duration;
    const double prevA = from < 0.0 ? -1.0 : from - node.delay;
    if (cycle <= 0.0) {
        // Without length there is a single moment to play. Starting from -1 makes items at 0 count
        // as just reached.
        if (prevA < 0.0 && !RenderSequence(node, -1.0, 0.0)) {
            return false;
        }
    } else {
        const LoopPoint now = Map(node, a, cycle);
        LoopPoint prev{.loop = 0.0, .inner = -1.0, .t = -1.0};
        if (prevA >= 0.0) {
            prev = Map(node, prevA, cycle);
        }
        // Both points lie in one loop, or an outer sequence is playing this one back, so a single
        // render covers the move.
        if (now.loop == prev.loop || now.loop < prev.loop) {
            if (!RenderSequence(node, prev.inner, now.inner)) {
                return false;
            }
        } else {
            const bool prevBackward = node.loopType == LoopType::Yoyo && IsOdd(prev.loop);
            // Play the old loop to its own end, which is 0 for a backward yoyo pass. With a cycle
            // of 2, moving from 1.5 to 2.5 first renders 1.5 to 2.
            if (!RenderSequence(node, prev.inner, prevBackward ? 0.0 : cycle) ||
                !Fire(node, node.onStepComplete)) {
                return false;
            }
            if (node.loopType == LoopType::Restart) {
                // Children go back to their starts before the new loop. Rendering from -1 lets
                // callbacks placed at 0 fire again in each loop.
                if (!RewindSequence(node) || !RenderSequence(node, -1.0, now.inner)) {
                    return false;
                }
            } else if (IsOdd(now.loop)) {
                // A backward pass enters from the end of the cycle, so children are undone from
                // the last to the first.
                if (!RenderSequence(node, cycle, now.inner)) {
                    return false;
                }
            } else if (!RenderSequence(node, -1.0, now.inner)) {
                return false;
            }
        }
    }
    if (!Fire(node, node.onUpdate)) {
        return false;
    }
    const double length = node.Length();
    if (to >= length && from < length) {
        // The last loop's end has not been reported yet when it was reached inside a loop.
        if (!node.Endless() && cycle > 0.0 && !Fire(node, node.onStepComplete)) {
            return false;
        }
        if (!Fire(node, node.onComplete)) {
            return false;
        }
    }
    return true;
}

// Moves the items from one time inside the loop to another. Backward moves walk the list in
// reverse, so later items are undone before earlier ones.
bool TweenManager::RenderSequence(TweenNode& node, double from, double to) {
    const bool forward = to >= from;
    const std::size_t n = node.items.size();
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t i = forward ? k : n - 1 - k;
        // Items never change once the sequence has started, so the reference stays valid.
        SequenceItem& item = node.items[i];
        if (item.node == kNoNode) {
            // The range excludes `from` and includes `to`, so a callback exactly on a frame's time
            // fires once and not again on the next frame. Backward moves fire none.
            if (forward && item.start > from && item.start <= to) {
                if (!Fire(node, item.callback)) {
                    return false;
                }
            }
            continue;
        }
        TweenNode& child = *Node(item.node);
        // A child not reached yet must stay unstarted. One that has played is still handled, so
        // going back past its start returns it to 0.
        if (child.killed || (to < item.start && child.position < 0.0)) {
            continue;
        }
        // A child starting at 1 with length 2 is at 1.5 when the sequence is at 2.5, and stays at
        // 2 from time 3 on.
        const double local = std::clamp(to - item.start, 0.0, item.length);
        if (child.position == local) {
            continue;
        }
        // The result is not needed: a child that dies does not end the sequence. What matters is
        // whether a callback killed the sequence itself.
        Goto(child, local);
        if (node.killed) {
            return false;
        }
    }
    return true;
}

bool TweenManager::RewindSequence(TweenNode& node) {
    // Walks in reverse so that, when several children drive the same property, the earliest one
    // writes last and its start value remains.
    for (std::size_t k = node.items.size(); k-- > 0;) {
        const SequenceItem& item = node.items[k];
        if (item.node == kNoNode) {
            continue;
        }
        TweenNode& child = *Node(item.node);
        if (child.killed || child.position < 0.0) {
            continue;
        }
        Goto(child, 0.0);
        if (node.killed) {
            return false;
        }
    }
    return true;
}

void TweenManager::Finish(TweenNode& node) {
    if (node.killed) {
        return;
    }
    // Marked before the children and onKill run, so a kill from inside a callback returns early
    // and onKill fires once.
    node.killed = true;
    if (node.isSequence) {
        for (const SequenceItem& item : node.items) {
            if (item.node != kNoNode) {
                Finish(*Node(item.node));
            }
        }
    }
    Call(node.onKill);
}

void TweenManager::Kill(TweenNode& node, bool complete) {
    if (complete && node.parent == kNoNode) {
        Complete(node);
        return;
    }
    // A nested tween cannot finish through Complete; it jumps to its own end here and the sequence
    // plays on.
    if (complete && !node.killed) {
        Goto(node, node.Endless() ? node.delay + node.duration : node.Length());
    }
    Finish(node);
}

void TweenManager::Complete(TweenNode& node) {
    if (node.killed || node.parent != kNoNode) {
        return;
    }
    // An endless tween completes at the end of its current forward pass.
    if (node.Endless()) {
        node.loops = 1;
        if (node.duration > 0.0 && node.position > node.delay) {
            // Folds the position into the single loop that is left: delay 1, duration 2 and
            // position 6.5 give 2.5, with the end at 3. Unfolded, it would lie past the end and
            // onComplete would not fire.
            node.position = node.delay + std::fmod(node.position - node.delay, node.duration);
        }
    }
    if (Goto(node, node.Length())) {
        Finish(node);
    }
}

// Walks all slots instead of roots_, so tweens inside sequences are found too. Children that an
// earlier kill in this walk finished along with their sequence are not counted.
int TweenManager::KillTarget(const void* key, bool complete) {
    if (key == nullptr) {
        return 0;
    }
    int killed = 0;
    // Callbacks may create tweens; walk by index over the slots that exist now.
    const std::size_t count = slots_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!slots_[i].used) {
            continue;
        }
        TweenNode& node = *slots_[i].node;
        if (node.killed || node.target.key != key) {
            continue;
        }
        Kill(node, complete);
        ++killed;
    }
    return killed;
}

// Fires onKill but not onComplete. Children end with their sequence, and tweens created by these
// callbacks are left running.
void TweenManager::KillAll() {
    const std::size_t count = roots_.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenNode& node = *Node(roots_[i]);
        if (node.parent == kNoNode) {
            Finish(node);
        }
    }
}

bool TweenManager::IsTweening(const void* key) const {
    if (key == nullptr) {
        return false;
    }
    for (const Slot& slot : slots_) {
        if (slot.used && !slot.node->killed && slot.node->target.key == key) {
            return true;
        }
    }
    return false;
}

// A sequence counts as one, whatever it holds, and paused tweens count as well.
int TweenManager::ActiveCount() const {
    int n = 0;
    for (std::int32_t index : roots_) {
        const TweenNode& node = *slots_[static_cast<std::size_t>(index)].node;
        if (!node.killed && node.parent == kNoNode) {
            ++n;
        }
    }
    return n;
}

bool TweenManager::Nest(TweenNode& sequence, std::int32_t sequenceIndex, std::int32_t child,
                        double start) {
    if (sequence.started || sequence.killed) {
        Logger::LogError("[Tween] Cannot add to a sequence that has started or was killed.");
        return false;
    }
    TweenNode& node = *Node(child);
    if (child == sequenceIndex || node.killed || node.started || node.parent != kNoNode) {
        Logger::LogError("[Tween] A tween can join one sequence only, before it has started.");
        return false;
    }
    // An infinite length would make the sequence's duration infinite, so this has to come before
    // Length() is read below.
    if (node.Endless()) {
        Logger::LogWarning("[Tween] An endless tween inside a sequence plays one loop.");
        node.loops = 1;
    }
    node.parent = sequenceIndex;
    node.unscaled = false;
    // The length is fixed at this point, which is why later changes to delay or loops are refused
    // on a nested tween.
    const SequenceItem item{.node = child, .start = start, .length = node.Length()};
    auto at = std::upper_bound(sequence.items.begin(), sequence.items.end(), start,
                               [](double s, const SequenceItem& other) { return s < other.start; });
    sequence.items.insert(at, item);
    // A child starting at 1 with length 2 stretches a sequence of 2.5 to 3; one that fits inside
    // leaves it unchanged.
    sequence.duration = std::max(sequence.duration, start + item.length);
    return true;
}

void TweenManager::Release(std::int32_t index) {
    Slot& slot = slots_[static_cast<std::size_t>(index)];
    TweenNode& node = *slot.node;
    // Children are no longer in roots_ after Sweep, so their sequence has to release them, and
    // before the reset below clears the item list.
    for (const SequenceItem& item : node.items) {
        if (item.node != kNoNode) {
            Release(item.node);
        }
    }
    node = TweenNode{};
    slot.used = false;
    // The new generation makes old handles miss. 0 is skipped on wrap-around because Find rejects
    // it.
    if (++slot.generation == 0) {
        slot.generation = 1;
    }
    freeSlots_.push_back(index);
}

// Compacts roots_ in place and keeps the order, so the remaining tweens update in the same
// sequence as before.
void TweenManager::Sweep() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < roots_.size(); ++i) {
        const std::int32_t index = roots_[i];
        TweenNode& node = *Node(index);
        // Nested tweens leave the list here; released ones may belong to a finished sequence.
        if (!slots_[static_cast<std::size_t>(index)].used || node.parent != kNoNode) {
            continue;
        }
        if (node.killed) {
            Release(index);
            continue;
        }
        roots_[kept++] = index;
    }
    roots_.resize(kept);
}

}  // namespace platform::tween_detail
