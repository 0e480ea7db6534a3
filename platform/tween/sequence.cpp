/*
 * Builds a sequence by editing its node in TweenManager, which each call looks up again by index
 * and generation. Items stay sorted by start time, and the node's duration grows to cover them.
 * Edits count only before the sequence starts, and on a handle that no longer resolves they do
 * nothing. The editing calls return the sequence itself, so they can be chained.
 */
#include <algorithm>

#include "platform/log.h"
#include "platform/tween.h"
#include "platform/tween/tween_manager.h"

namespace platform {

using tween_detail::SequenceItem;
using tween_detail::TweenManager;
using tween_detail::TweenNode;

namespace {

// The manager resolves plain tweens too, so the isSequence check keeps item edits off them.
TweenNode* FindSequence(std::uint32_t index, std::uint32_t generation) {
    TweenNode* node = TweenManager::Instance().Find(index, generation);
    return node != nullptr && node->isSequence ? node : nullptr;
}

// A null node fails silently. A started one is refused because playback relies on the items
// staying fixed.
bool CanEdit(TweenNode* node) {
    if (node == nullptr) {
        return false;
    }
    if (node->started) {
        Logger::LogError("[Tween] Cannot add to a sequence that has started.");
        return false;
    }
    return true;
}

}  // namespace

Sequence Sequence::Create() {
    TweenManager& manager = TweenManager::Instance();
    const std::int32_t index = manager.Create(nullptr, 0.0, true);
    return Sequence(static_cast<std::uint32_t>(index), manager.Generation(index));
}

// Starts the tween at the current end: after appending 2 s and then 1 s, the second starts at 2,
// lastJoinStart is 2 and duration is 3.
Sequence& Sequence::Append(Tween tween) {
    TweenNode* node = FindSequence(index_, generation_);
    if (node != nullptr) {
        const double at = node->duration;
        const std::size_t before = node->items.size();
        Insert(static_cast<float>(at), tween);
        // Insert can refuse the tween; lastJoinStart must then keep pointing at the last one
        // really appended.
        if (node->items.size() > before) {
            node->lastJoinStart = at;
        }
    }
    return *this;
}

// Appended intervals and callbacks leave lastJoinStart alone, so a join after them still lines up
// with the last appended tween.
Sequence& Sequence::Join(Tween tween) {
    TweenNode* node = FindSequence(index_, generation_);
    if (node != nullptr) {
        Insert(static_cast<float>(node->lastJoinStart), tween);
    }
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, Tween tween) {
    TweenNode* node = FindSequence(index_, generation_);
    if (!CanEdit(node)) {
        return *this;
    }
    TweenManager& manager = TweenManager::Instance();
    if (manager.Find(tween.index_, tween.generation_) == nullptr) {
        Logger::LogError("[Tween] The tween to add is not active.");
        return *this;
    }
    manager.Nest(*node, static_cast<std::int32_t>(index_), static_cast<std::int32_t>(tween.index_),
                 std::max(0.0f, atSeconds));
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    TweenNode* node = FindSequence(index_, generation_);
    if (CanEdit(node)) {
        node->duration += std::max(0.0f, seconds);
    }
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    TweenNode* node = FindSequence(index_, generation_);
    if (CanEdit(node)) {
        const double shift = std::max(0.0f, seconds);
        // All starts move by the same amount, so the sort order holds, and lastJoinStart moves
        // along to keep later joins aligned.
        for (SequenceItem& item : node->items) {
            item.start += shift;
        }
        node->lastJoinStart += shift;
        node->duration += shift;
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    TweenNode* node = FindSequence(index_, generation_);
    if (node != nullptr) {
        InsertCallback(static_cast<float>(node->duration), std::move(callback));
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    TweenNode* node = FindSequence(index_, generation_);
    if (!CanEdit(node)) {
        return *this;
    }
    const double at = std::max(0.0f, atSeconds);
    const SequenceItem item{.start = at, .callback = std::move(callback)};
    // upper_bound goes past equal starts, so callbacks at the same time run in the order they were
    // added.
    auto where =
        std::upper_bound(node->items.begin(), node->items.end(), at,
                         [](double s, const SequenceItem& other) { return s < other.start; });
    node->items.insert(where, item);
    // Playback ends at duration, so a callback beyond it has to push the end out to be reached.
    node->duration = std::max(node->duration, at);
    return *this;
}

}  // namespace platform
