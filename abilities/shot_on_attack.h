#pragma once

#include <memory>
#include <string>

#include "abilities/ability.h"
#include "platform/math.h"
#include "platform/routines.h"
#include "platform/subscription.h"

namespace abilities {

/// An attack may fire a shot: with `procChance`, `spawnDelay` seconds later a projectile from
/// `projectileTemplate` appears at the shooting point (the character itself when there is
/// none) plus `spawnOffset`. The wait runs on the game manager, so it can outlive the run: a
/// shot due after the ability went off, or after the character went away, is not fired.
class ShotOnAttack final : public Ability {
public:
    /// The template of the player's own shot.
    static constexpr const char* kPlayerShotTemplate = "player_shot";

    /// In [0, 1]; compared with a uniform draw in [0, 1].
    float procChance = 0.05f;
    /// Seconds of game time; not negative.
    float spawnDelay = 0.1f;
    platform::Vec2 spawnOffset{0.0f, 0.0f};
    std::string projectileTemplate = kPlayerShotTemplate;

    AbilityKind kind() const override { return AbilityKind::ShotOnAttack; }
    std::unique_ptr<Ability> Clone() const override;

    void OnAttack();

protected:
    void OnActivate() override;
    void OnDeactivate() override;

private:
    /// Shared with the pending shots: false (or gone) once this activation has ended.
    std::shared_ptr<bool> live_;
    platform::Subscription onAttack_;
};

}  // namespace abilities
