#pragma once

#include "core/damage_info.h"

namespace core {

/// Anything that can be hit: the player, enemies and trap parts.
class IDamageable {
public:
    virtual ~IDamageable() = default;
    virtual void TakeDamage(const DamageInfo& damageInfo) = 0;
};

}  // namespace core
