#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace platform {

class GameObject;

/// Position, rotation and scale of a game object, relative to its parent. The y axis points up,
/// units are world units (16 pixels each), rotation is in degrees counter-clockwise. Every game
/// object has exactly one transform, owned by the object.
class Transform {
public:
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    /// World position.
    Vec2 position() const;
    void SetPosition(Vec2 world);
    Vec2 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec2 local) { localPosition_ = local; }
    /// Moves by a world-space offset.
    void Translate(Vec2 worldDelta) { SetPosition(position() + worldDelta); }

    /// World rotation in degrees.
    float rotation() const;
    void SetRotation(float worldDegrees);
    float localRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees) { localRotation_ = degrees; }

    Vec2 localScale() const { return localScale_; }
    void SetLocalScale(Vec2 scale) { localScale_ = scale; }
    /// The product of the scales up the hierarchy.
    Vec2 lossyScale() const;

    /// Maps a point from this transform's local space to world space, and back.
    Vec2 TransformPoint(Vec2 local) const;
    Vec2 InverseTransformPoint(Vec2 world) const;

    Transform* parent() const { return parent_; }
    /// Moves this transform under `parent` (nullptr: to the root), at the end of its children.
    /// With `keepWorldPosition` the world position, rotation and scale stay as they were;
    /// otherwise the local values are kept. Parenting under itself or a descendant is refused
    /// with an error. The object's active-in-hierarchy state follows the new parent.
    void SetParent(Transform* parent, bool keepWorldPosition = true);
    Transform& root();
    bool IsChildOf(const Transform& ancestor) const;

    std::span<Transform* const> children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    /// The child at `index`, or nullptr when out of range.
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    /// The descendant reached by a slash-separated path of child names ("panel/title"), matching
    /// the first child of each name, inactive ones included; nullptr when a part is missing.
    GameObject* Find(std::string_view path) const;

    GameObject& gameObject() const { return owner_; }

private:
    friend class GameObject;
    friend class Runtime;
    explicit Transform(GameObject& owner) : owner_(owner) {}

    void DetachFromParent();

    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec2 localPosition_{};
    float localRotation_ = 0.0f;
    Vec2 localScale_{1.0f, 1.0f};
};

}  // namespace platform
