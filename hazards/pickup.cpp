#include "hazards/pickup.h"

#include <algorithm>
#include <string>

#include "audio/sound_manager.h"
#include "core/game_manager.h"
#include "hazards/hazard_hooks.h"
#include "platform/physics.h"
#include "world/ld.h"

namespace hazards {

std::int32_t Pickup::DrawAmount(world::IntRange range) {
    return std::max(0, world::TierConfiguration::GetRandomValueFromRange(range));
}

void Pickup::OnTriggerEnter2D(platform::Collider2D& other) {
    if (collected_ || !other.CompareTag("Player")) {
        return;
    }
    // The object goes at the end of the frame; a second collider of the player touching it in
    // the same step must not collect it again.
    collected_ = true;
    const bool coin = CompareTag("Coin");
    const bool gem = CompareTag("Gem");
    if (coin || gem) {
        const world::TierConfiguration& tier = world::LD::tierConfig();
        const std::int32_t amount = DrawAmount(coin ? tier.coinAmountRange : tier.gemAmountRange);
        core::SessionData& session = core::GameManager::Session();
        if (coin) {
            session.AddCoin(amount);
        } else {
            session.AddGem(amount);
        }
        audio::PlaySound(coin ? "PickupCoin" : "PickupGem");
        const platform::Vec2 at = transform().position();
        std::string text = "+";
        text += std::to_string(amount);
        HazardHooks::ShowFloatingText(text, {at.x, at.y - 0.25f}, false);
    }
    platform::Destroy(gameObject());
}

}  // namespace hazards
