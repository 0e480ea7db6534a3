#pragma once

#include "core/damageable.h"
#include "platform/objects.h"

namespace hazards {

class Trap;

/// A part of a trap that breaks the whole trap when struck, by a hit of any strength.
class TrapPartDamageable final : public platform::Component, public core::IDamageable {
public:
    void Awake() override;
    void TakeDamage(const core::DamageInfo& damageInfo) override;

private:
    platform::Handle<Trap> trap_;
};

}  // namespace hazards
