/*
 * Converts between local and world space by walking parent links, and edits the tree those links
 * form. World values are not cached: each read recomputes them from the local values up to the
 * root, so moving a parent shows in its descendants at once. A parent's child list and the child's
 * parent link describe the same edge and must change together. Reparenting and reordering also
 * report to the Runtime, which tracks tree versions and active state.
 */
#include "platform/runtime/transform.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/log.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/runtime.h"

namespace platform {

namespace {

// A zero divisor yields 0 rather than infinity or NaN, so an axis scaled to zero collapses to 0
// when inverted.
float SafeDivide(float value, float by) {
    return by != 0.0f ? value / by : 0.0f;
}

}  // namespace

// Each level scales, then rotates, then offsets. With scale (2, 2), rotation 90 and position (5,
// 0), local (1, 0) becomes (2, 0), then (0, 2), then (5, 2).
Vec2 Transform::TransformPoint(Vec2 local) const {
    Vec2 point = local;
    for (const Transform* at = this; at != nullptr; at = at->parent_) {
        point = at->localPosition_ +
                Vec2{point.x * at->localScale_.x, point.y * at->localScale_.y}.Rotated(
                    at->localRotation_);
    }
    return point;
}

Vec2 Transform::InverseTransformPoint(Vec2 world) const {
    // Parent links only lead upwards, but the inverse must undo the root first, so the chain is
    // collected and then walked backwards.
    std::vector<const Transform*> chain;
    for (const Transform* at = this; at != nullptr; at = at->parent_) {
        chain.push_back(at);
    }
    Vec2 point = world;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Transform& t = **it;
        const Vec2 unrotated = (point - t.localPosition_).Rotated(-t.localRotation_);
        point = {SafeDivide(unrotated.x, t.localScale_.x),
                 SafeDivide(unrotated.y, t.localScale_.y)};
    }
    return point;
}

Vec2 Transform::position() const {
    return parent_ != nullptr ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vec2 world) {
    localPosition_ = parent_ != nullptr ? parent_->InverseTransformPoint(world) : world;
}

// The sum is not wrapped: 350 under a parent at 20 reads as 370.
float Transform::rotation() const {
    float degrees = 0.0f;
    for (const Transform* at = this; at != nullptr; at = at->parent_) {
        degrees += at->localRotation_;
    }
    return degrees;
}

void Transform::SetRotation(float worldDegrees) {
    localRotation_ = worldDegrees - (parent_ != nullptr ? parent_->rotation() : 0.0f);
}

Vec2 Transform::lossyScale() const {
    Vec2 scale{1.0f, 1.0f};
    for (const Transform* at = this; at != nullptr; at = at->parent_) {
        scale = {scale.x * at->localScale_.x, scale.y * at->localScale_.y};
    }
    return scale;
}

// A transform counts as its own child here, which lets SetParent refuse self-parenting with the
// same test.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* at = this; at != nullptr; at = at->parent_) {
        if (at == &ancestor) {
            return true;
        }
    }
    return false;
}

Transform& Transform::root() {
    Transform* at = this;
    while (at->parent_ != nullptr) {
        at = at->parent_;
    }
    return *at;
}

void Transform::DetachFromParent() {
    if (parent_ == nullptr) {
        return;
    }
    std::erase(parent_->children_, this);
    parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool keepWorldPosition) {
    if (parent == parent_) {
        return;
    }
    if (parent != nullptr && parent->IsChildOf(*this)) {
        Logger::LogError("[Objects] Cannot parent '" + owner_.name() + "' under '" +
                         parent->owner_.name() + "': it is the object itself or its descendant");
        return;
    }
    // World values must be read before the parent link changes, since they are computed through
    // it.
    const Vec2 worldPosition = position();
    const float worldRotation = rotation();
    const Vec2 worldScale = lossyScale();
    // The tree it leaves changes too; the one it joins is told below.
    Runtime::Get().NoteTreeChange(owner_);
    DetachFromParent();
    parent_ = parent;
    if (parent != nullptr) {
        parent->children_.push_back(this);
    }
    if (keepWorldPosition) {
        // These setters convert through the new parent, so they must follow the relinking. A world
        // scale of 2 under a parent scaled 4 is stored as 0.5.
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const Vec2 parentScale = parent != nullptr ? parent->lossyScale() : Vec2{1.0f, 1.0f};
        localScale_ = {SafeDivide(worldScale.x, parentScale.x),
                       SafeDivide(worldScale.y, parentScale.y)};
    }
    Runtime::Get().RefreshHierarchy(owner_);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        return nullptr;
    }
    return children_[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (parent_ == nullptr) {
        return 0;
    }
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (parent_ == nullptr) {
        return;
    }
    auto& siblings = parent_->children_;
    std::erase(siblings, this);
    // The range is taken after removal, so the index is the final position: in A, B, C, moving A
    // to 2 gives B, C, A.
    const int clamped = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + clamped, this);
    Runtime::Get().NoteTreeChange(owner_);
}

void Transform::SetAsLastSibling() {
    if (parent_ != nullptr) {
        SetSiblingIndex(static_cast<int>(parent_->children_.size()));
    }
}

GameObject* Transform::Find(std::string_view path) const {
    if (path.empty()) {
        return nullptr;
    }
    const Transform* at = this;
    while (at != nullptr) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        // An empty part, as in "/a", "a//b" or "a/", makes the whole lookup fail.
        if (part.empty()) {
            return nullptr;
        }
        const Transform* next = nullptr;
        for (const Transform* child : at->children_) {
            if (child->owner_.name() == part) {
                next = child;
                break;
            }
        }
        at = next;
        if (slash == std::string_view::npos) {
            break;
        }
        path.remove_prefix(slash + 1);
    }
    return at != nullptr ? &at->owner_ : nullptr;
}

}  // namespace platform
