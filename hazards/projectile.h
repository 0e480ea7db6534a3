#pragma once

#include <cstdint>
#include <vector>

#include "hazards/projectile_kind.h"
#include "platform/animation.h"
#include "platform/math.h"
#include "platform/objects.h"
#include "platform/physics.h"
#include "platform/routines.h"

namespace hazards {

/// A shot that flies level at constant speed, hurts what it touches on `collisionMask`, and is
/// removed `maxTravelDistance` from where it started. A regular shot stops at its first contact
/// (playing its "Destroy" animation if it has an animator); a piercing one flies on and hits
/// each target once. Which side it hurts is only a matter of its mask. Its art faces left; a
/// shot flying right is mirrored.
class Projectile : public platform::Component {
public:
    std::int32_t damage = 1;
    /// World units per second.
    float speed = 2.0f;
    float maxTravelDistance = 10.0f;
    ProjectileDirection projectileDirection = ProjectileDirection::Right;
    ProjectileType projectileType = ProjectileType::Regular;
    /// Set at start from `projectileDirection`.
    platform::Vec2 direction;
    platform::LayerMask collisionMask = platform::LayerMask::None();
    platform::Vec2 startPosition;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(platform::Collider2D& other) override;

    /// True once a regular shot has hit and is on its way out.
    bool stopped() const { return stopped_; }

protected:
    /// The hit response for a collider on the mask.
    virtual void HandleCollision(platform::Collider2D& other);

private:
    platform::Routine DestroyAfterAnimation();

    platform::Handle<platform::Rigidbody2D> rb_;
    platform::Handle<platform::Animator> animator_;
    std::vector<platform::ObjectId> damaged_;
    bool stopped_ = false;
};

}  // namespace hazards
