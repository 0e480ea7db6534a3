#pragma once

#include "abilities/ability.h"
#include "platform/subscription.h"

namespace abilities {

/// A critical hit heals floor(maximum health × `healPercentage` / 100) hearts.
class HealOnCrit final : public Ability {
public:
    /// Percent of the maximum health; not negative.
    float healPercentage = 20.0f;

    AbilityKind kind() const override { return AbilityKind::HealOnCrit; }
    std::unique_ptr<Ability> Clone() const override;

    void OnCriticalHit();

protected:
    void OnActivate() override;
    void OnDeactivate() override;

private:
    platform::Subscription onCriticalHit_;
};

}  // namespace abilities
