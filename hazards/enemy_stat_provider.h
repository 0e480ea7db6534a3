#pragma once

#include <cstdint>
#include <vector>

#include "hazards/tier_stats.h"
#include "platform/objects.h"

namespace hazards {

/// Scales an enemy's numbers by the run's current tier: one `TierStats` entry per tier, the
/// current tier clamped to the table (a tier past its end uses the last entry). Whole numbers
/// round up (1.5 x 1 gives 2). An empty table leaves every number at its base value.
class EnemyStatProvider final : public platform::Component {
public:
    std::vector<TierStats> tieredStats;

    /// Logs a configuration error when the table is empty.
    void Awake() override;

    /// The entry index for `tierIndex`, clamped to the table; -1 for an empty table.
    int ClampTier(int tierIndex) const;
    /// The run's current tier (`LD::currentTier`) clamped to the table.
    int CurrentTierIndex() const;

    std::int32_t GetCollisionDamage(std::int32_t baseValue, int tierIndex) const;
    std::int32_t GetAttackDamage(std::int32_t baseValue, int tierIndex) const;
    std::int32_t GetStartingHealth(std::int32_t baseValue, int tierIndex) const;
    float GetAttackDelay(float baseValue, int tierIndex) const;
    float GetAggroRange(float baseValue, int tierIndex) const;
    float GetAttackRange(float baseValue, int tierIndex) const;
    float GetAttackRadius(float baseValue, int tierIndex) const;

    std::int32_t GetCollisionDamage(std::int32_t baseValue) const;
    std::int32_t GetAttackDamage(std::int32_t baseValue) const;
    std::int32_t GetStartingHealth(std::int32_t baseValue) const;
    float GetAttackDelay(float baseValue) const;
    float GetAggroRange(float baseValue) const;
    float GetAttackRange(float baseValue) const;
    float GetAttackRadius(float baseValue) const;

private:
    const TierStats* Entry(int tierIndex) const;
    /// `baseValue` times the entry's `multiplier` for `tierIndex`.
    std::int32_t Scaled(float TierStats::*multiplier, std::int32_t baseValue, int tierIndex) const;
    float Scaled(float TierStats::*multiplier, float baseValue, int tierIndex) const;
};

}  // namespace hazards
