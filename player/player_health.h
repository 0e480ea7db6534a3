#pragma once

#include <cstdint>

#include "core/damageable.h"
#include "platform/objects.h"
#include "platform/subscription.h"

namespace player {

class Player;

/// The character's hit points, filled to "maxHealth" when the stats are ready. A hit on a
/// raised guard is blocked (unless unavoidable); other hits take health down to 0, which
/// marks the character dead. Evasion, hurt time, death fall and revive come with the health
/// module proper.
class PlayerHealth final : public platform::Component, public core::IDamageable {
public:
    void Initialize(Player& player);

    void TakeDamage(const core::DamageInfo& damageInfo) override;

    std::int32_t currentHealth() const { return currentHealth_; }
    bool IsHurt() const { return false; }
    bool IsDead() const { return isDead_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnStatsInitialized();
    void SetHealth(std::int32_t health);

    platform::Handle<Player> player_;
    std::int32_t currentHealth_ = 0;
    bool isDead_ = false;
    platform::Subscription statsInitialized_;
};

}  // namespace player
