#pragma once

#include <cstdint>
#include <string>

#include "abilities/ability.h"
#include "platform/subscription.h"

namespace hazards {
class EnemyHealth;
}

namespace abilities {

/// A killed enemy may drop coins: with `dropChance`, `dropAmount` coins appear just above the
/// tile it stood on (or where it was, when it stood on none), as ordinary pickups.
class CoinDropOnKill final : public Ability {
public:
    /// How far above the tile the coins appear.
    static constexpr float kDropLift = 0.65f;

    std::int32_t dropAmount = 1;
    /// In [0, 1]; compared with a uniform draw in [0, 1].
    float dropChance = 0.35f;
    /// The object template of one coin.
    std::string coinTemplate = "coin";

    AbilityKind kind() const override { return AbilityKind::CoinDropOnKill; }
    std::unique_ptr<Ability> Clone() const override;

    void HandleEnemyDeath(hazards::EnemyHealth* enemy);

protected:
    void OnActivate() override;
    void OnDeactivate() override;

private:
    platform::Subscription onEnemyDeath_;
};

}  // namespace abilities
