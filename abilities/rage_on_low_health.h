#pragma once

#include <memory>

#include "abilities/ability.h"
#include "core/health_info.h"
#include "platform/subscription.h"
#include "stats/stat_modifier.h"

namespace stats {
class Stat;
}

namespace abilities {

/// Below `lowHealthThreshold` percent of the maximum health the attack damage rises by
/// `damageIncreasePercentage` percent of its base; back above it the bonus goes.
class RageOnLowHealth final : public Ability {
public:
    /// Percent of the base attack damage; not negative.
    float damageIncreasePercentage = 20.0f;
    /// Percent of the maximum health, in [0, 100].
    float lowHealthThreshold = 35.0f;

    AbilityKind kind() const override { return AbilityKind::RageOnLowHealth; }
    std::unique_ptr<Ability> Clone() const override;

    bool isActivated() const { return isActivated_; }

    /// Judges the health as it is now (the notification's own numbers may be stale when a
    /// listener healed during it).
    void OnHealthChanged(const core::HealthInfo& info);

protected:
    void OnActivate() override;
    void OnDeactivate() override;

private:
    void SetRage(bool on);
    /// The run's attack damage stat as the stat manager holds it now, or nullptr.
    static stats::Stat* DamageStat();

    std::shared_ptr<const stats::StatModifier> damageModifier_;
    bool isActivated_ = false;
    platform::Subscription onHealth_;
};

}  // namespace abilities
