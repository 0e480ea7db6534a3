#pragma once

#include <cstdint>

#include "abilities/ability.h"
#include "core/health_info.h"
#include "platform/subscription.h"

namespace abilities {

/// Once per run, a blow that would take the last heart leaves `healAmount` hearts instead: the
/// heal runs inside the health change, before the hit is judged fatal.
class LastStand final : public Ability {
public:
    /// Hearts left after the saved blow; not negative.
    std::int32_t healAmount = 1;

    AbilityKind kind() const override { return AbilityKind::LastStand; }
    std::unique_ptr<Ability> Clone() const override;

    bool isUsed() const { return isUsed_; }

    void OnHealthChanged(const core::HealthInfo& info);

protected:
    void ResetRunState() override { isUsed_ = false; }
    void OnActivate() override;
    void OnDeactivate() override;

private:
    bool isUsed_ = false;
    platform::Subscription onHealth_;
};

}  // namespace abilities
