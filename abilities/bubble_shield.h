#pragma once

#include "abilities/ability.h"
#include "core/health_info.h"
#include "platform/subscription.h"

namespace abilities {

/// Charges a bubble over `delay` + `cooldown` seconds of play without damage; a charged bubble
/// absorbs the next avoidable hit and starts charging again. Any damage while charging starts
/// it over. The gauge shows on the heart bar and a charged bubble around the character.
class BubbleShield final : public Ability {
public:
    /// Seconds to charge once the delay has passed; above 0.
    float cooldown = 10.0f;
    /// Seconds after a reset before the charge starts; not negative.
    float delay = 2.0f;

    AbilityKind kind() const override { return AbilityKind::BubbleShield; }
    std::unique_ptr<Ability> Clone() const override;

    bool isCharged() const { return isCharged_; }
    bool isOnCooldown() const { return isOnCooldown_; }
    /// 0 to 1 through the charge.
    float cooldownProgress() const { return cooldownProgress_; }
    /// The bubble drawn around a charged character, while the ability is on.
    platform::GameObject* bubble() const { return bubble_.Get(); }

    /// One frame of charging, `deltaTime` seconds of game time.
    void Step(float deltaTime);
    /// The health's avoidance check: absorbs the hit when charged.
    bool TryAbsorb();

protected:
    void ResetRunState() override;
    void OnActivate() override;
    void OnDeactivate() override;

private:
    void OnUpdate();
    void OnHealthChanged(const core::HealthInfo& info);
    void ResetCooldown();
    void ShowFill(float fill) const;
    void ShowBubble(bool shown) const;

    bool isCharged_ = false;
    bool isOnCooldown_ = true;
    float cooldownProgress_ = 0.0f;
    float delayProgress_ = 0.0f;
    platform::Subscription onUpdate_;
    platform::Subscription onHealth_;
    platform::Handle<platform::GameObject> bubble_;
};

}  // namespace abilities
