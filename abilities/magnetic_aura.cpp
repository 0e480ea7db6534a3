/*
 * Drags nearby pickups toward the character once per player update. Activation picks the physics
 * layer and subscribes to the player's update, which feeds the frame time into the step; the step
 * queries a circle around the character and moves what it finds.
 */
#include "abilities/magnetic_aura.h"

#include <cmath>

#include "platform/animation.h"
#include "platform/time.h"
#include "player/player.h"
#include "world/game_layers.h"

namespace abilities {

std::unique_ptr<Ability> MagneticAura::Clone() const {
    auto copy = std::make_unique<MagneticAura>();
    copy->CopyNamesFrom(*this);
    copy->magnetRadius = magnetRadius;
    copy->magnetSpeed = magnetSpeed;
    return copy;
}

void MagneticAura::OnActivate() {
    // Coins and gems live on the pickups layer.
    mask_ = platform::LayerMask::Bit(world::GameLayers::Pickups);
    // With no player at activation nothing is subscribed, so no frame pulls until the ability is
    // activated again.
    if (player::Player* owner = player()) {
        onUpdate_ = owner->OnUpdate.Subscribe(*this, &MagneticAura::OnUpdate);
    }
}

void MagneticAura::OnDeactivate() {
    onUpdate_.Reset();
}

void MagneticAura::OnUpdate() {
    Step(platform::Time::deltaTime());
}

void MagneticAura::Step(float deltaTime) {
    const player::Player* owner = player();
    if (owner == nullptr || magnetRadius <= 0.0f) {
        return;
    }
    const platform::Vec2 target = owner->transform().position();
    const float reach = magnetSpeed * deltaTime;
    for (platform::Collider2D* collider : platform::Physics2D::OverlapCircleAll(
             target, magnetRadius, mask_, platform::QueryTriggers::Include)) {
        platform::Transform& moved = collider->gameObject().transform();
        // An animator that drives the position would undo the move. It is not enabled again here,
        // even if the pickup leaves the radius.
        if (platform::Animator* animator =
                collider->gameObject().GetComponent<platform::Animator>()) {
            animator->SetEnabled(false);
        }
        const platform::Vec2 at = moved.position();
        const platform::Vec2 offset = target - at;
        const float distance = std::sqrt(offset.x * offset.x + offset.y * offset.y);
        // At speed 5 and a 0.02 s frame the reach is 0.1: a pickup 0.08 away lands on the target,
        // one 0.5 away covers a fifth of its offset. Landing avoids overshoot and a division by
        // zero.
        if (distance <= reach || distance <= 0.0f) {
            moved.SetPosition(target);
        } else {
            moved.SetPosition(at + offset * (reach / distance));
        }
    }
}

}  // namespace abilities
