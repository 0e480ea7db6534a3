#pragma once

#include "abilities/ability.h"
#include "platform/physics.h"
#include "platform/subscription.h"

namespace abilities {

/// Pulls the coins and gems within `magnetRadius` of the character straight toward it at
/// `magnetSpeed`, landing them exactly on it; their own contact collects them.
class MagneticAura final : public Ability {
public:
    /// World units; not negative.
    float magnetRadius = 1.5f;
    /// World units per second; not negative.
    float magnetSpeed = 5.0f;

    AbilityKind kind() const override { return AbilityKind::MagneticAura; }
    std::unique_ptr<Ability> Clone() const override;

    /// One frame of attraction, `deltaTime` seconds of game time.
    void Step(float deltaTime);

protected:
    void OnActivate() override;
    void OnDeactivate() override;

private:
    void OnUpdate();

    platform::LayerMask mask_ = platform::LayerMask::None();
    platform::Subscription onUpdate_;
};

}  // namespace abilities
