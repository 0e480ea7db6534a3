#pragma once

namespace hazards {

/// Multipliers of an enemy's numbers at one tier; 1 leaves a number as it is.
struct TierStats {
    float collisionDamageMultiplier = 1.0f;
    float attackDamageMultiplier = 1.0f;
    float attackDelayMultiplier = 1.0f;
    float startingHealthMultiplier = 1.0f;
    float aggroRangeMultiplier = 1.0f;
    float attackRangeMultiplier = 1.0f;
    float attackRadiusMultiplier = 1.0f;
};

}  // namespace hazards
