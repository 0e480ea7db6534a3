#include "player/weapon_slot.h"

#include "economy/inventory_manager.h"
#include "platform/log.h"
#include "platform/sprites.h"

namespace player {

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
