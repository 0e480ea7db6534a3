/*
 * Puts the equipped weapon's sprite in the hand once at start and swings the hand on each attack
 * event. The attack subscription lasts only while the component is enabled.
 */
#include "player/weapon_slot.h"

#include "core/events.h"
#include "economy/inventory_manager.h"
#include "platform/log.h"
#include "platform/sprites.h"
#include "platform/tween.h"

namespace player {

void WeaponSlot::OnEnable() {
    onAttack_ = core::Events::onAttack.Subscribe(*this, &WeaponSlot::OnAttack);
}

void WeaponSlot::OnDisable() {
    onAttack_.Reset();
}

void WeaponSlot::OnAttack() {
    platform::SpriteRenderer* hand = weaponRenderer.Get();
    if (hand == nullptr) {
        return;
    }
    platform::Transform& grip = hand->transform();
    // The tweens target the hand's transform, so they end with it.
    platform::Tweens::Kill(&grip);
    // A swing cut short leaves the hand at some angle between. Starting from zero keeps quick
    // attacks from adding up.
    grip.SetLocalRotation(0.0f);
    const auto handle = platform::Handle<platform::SpriteRenderer>(hand);
    // Reads through the handle on each call, so a renderer that is gone gives 0 instead of a
    // dangling access.
    const auto get = [handle] { return handle ? handle->transform().localRotation() : 0.0f; };
    const auto set = [handle](float degrees) {
        if (handle) {
            handle->transform().SetLocalRotation(degrees);
        }
    };
    // With the default times the swing lasts 0.17 s: 0.05 out to the swing angle, then 0.12 back
    // to zero.
    platform::Sequence::Create()
        .Append(
            platform::Tween::To(get, set, swingAngle, swingOut).SetEase(platform::Ease::OutQuad))
        .Append(platform::Tween::To(get, set, 0.0f, swingBack).SetEase(platform::Ease::InQuad))
        .SetTarget(platform::Tweens::TargetOf(grip));
}

void WeaponSlot::Start() {
    platform::SpriteRenderer* hand = weaponRenderer.Get();
    const economy::InventoryManager* inventory = economy::InventoryManager::Instance();
    if (hand == nullptr || inventory == nullptr) {
        return;
    }
    const economy::Item* weapon = inventory->GetEquippedWeaponItem();
    if (weapon == nullptr) {
        return;
    }
    // An empty name skips the load and ends in the same warning as a sprite that fails to load.
    const platform::Sprite* sprite =
        weapon->sprite.empty() ? nullptr : platform::Sprites::Load(weapon->sprite);
    if (sprite == nullptr) {
        platform::Logger::LogWarning("[Weapon] " + weapon->Id() +
                                     " has no sprite to draw; the hand keeps its own");
        return;
    }
    hand->SetSprite(sprite);
}

}  // namespace player
