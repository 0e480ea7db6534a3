/*
 * Flies a shot from spawn to removal. `Start` turns the configured side and speed into one
 * velocity, after which the rigidbody carries the shot and `Update` only measures the distance
 * covered. Trigger contacts pass the layer mask, then `HandleCollision` deals the damage and
 * either lets the shot fly on or stops and removes it.
 */
#include "hazards/projectile.h"

#include <algorithm>
#include <cmath>

#include "core/damage_info.h"
#include "hazards/player_damage.h"

namespace hazards {

void Projectile::Awake() {
    rb_ = platform::Handle<platform::Rigidbody2D>(GetComponent<platform::Rigidbody2D>());
    animator_ = platform::Handle<platform::Animator>(GetComponent<platform::Animator>());
}

// Direction and speed are read once here, so they must be set before the first frame; later
// changes do not steer the shot.
void Projectile::Start() {
    const bool right = projectileDirection == ProjectileDirection::Right;
    direction = right ? platform::Vec2{1.0f, 0.0f} : platform::Vec2{-1.0f, 0.0f};
    const float length = std::hypot(direction.x, direction.y);
    const platform::Vec2 velocity =
        length < 0.00001f
            ? platform::Vec2{}
            : platform::Vec2{direction.x / length * speed, direction.y / length * speed};
    if (platform::Rigidbody2D* rb = rb_.Get()) {
        rb->SetVelocity(velocity);
    }
    transform().SetLocalScale(right ? platform::Vec2{-1.0f, 1.0f} : platform::Vec2{1.0f, 1.0f});
    startPosition = transform().position();
}

void Projectile::Update() {
    const platform::Vec2 at = transform().position();
    // Straight-line distance from the start: at speed 2 and a limit of 10, an unhindered shot
    // lasts about 5 seconds.
    if (std::hypot(at.x - startPosition.x, at.y - startPosition.y) >= maxTravelDistance) {
        platform::Destroy(gameObject());
    }
}

void Projectile::OnTriggerEnter2D(platform::Collider2D& other) {
    if (!collisionMask.Contains(other.gameObject().layer())) {
        return;
    }
    HandleCollision(other);
}

void Projectile::HandleCollision(platform::Collider2D& other) {
    // Contacts collected in one step all arrive, even after the first stopped the shot: a
    // regular shot deals its damage once.
    if (stopped_) {
        return;
    }
    platform::GameObject& target = other.gameObject();
    if (core::IDamageable* damageable = PlayerDamage::FindDamageable(target)) {
        // Remembering ids keeps a piercing shot from hurting a target again through its second
        // collider or on re-entry.
        const platform::ObjectId id = target.objectId();
        if (std::find(damaged_.begin(), damaged_.end(), id) == damaged_.end()) {
            damaged_.push_back(id);
            PlayerDamage::Deal(*damageable,
                               core::DamageInfo::Create(damage, false, false, "unknown", "ranged"));
        }
    }
    if (projectileType == ProjectileType::Piercing) {
        return;
    }
    stopped_ = true;
    if (platform::Rigidbody2D* rb = rb_.Get()) {
        rb->SetVelocity({});
    }
    if (animator_.Get() == nullptr) {
        platform::Destroy(gameObject());
        return;
    }
    animator_->SetTrigger("Destroy");
    StartRoutine(DestroyAfterAnimation());
}

platform::Routine Projectile::DestroyAfterAnimation() {
    // The trigger set just before takes effect when the animator next updates; reading the length
    // at once would measure the flying state instead. Without an animator the length is 0, so
    // nothing delays the removal.
    co_await platform::NextFrame{};
    const platform::Animator* animator = animator_.Get();
    const float length = animator != nullptr ? animator->GetCurrentStateInfo(0).length : 0.0f;
    platform::Destroy(gameObject(), length);
}

}  // namespace hazards
