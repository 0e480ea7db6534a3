/*
 * Multiplies an enemy's base numbers by the factors of one tier entry. Each getter names a
 * TierStats field and passes it to Scaled, which finds the entry through Entry and ClampTier and
 * does the multiplication. The overloads without a tier index read the run's current tier at the
 * moment of the call, so a number fetched earlier does not follow a later tier change. The
 * provider stores no results; callers keep the scaled value themselves.
 */
#include "hazards/enemy_stat_provider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/log.h"
#include "world/ld.h"

namespace hazards {
namespace {

// A huge multiplier holds at the int's end instead of overflowing.
std::int32_t ScaleInt(float multiplier, std::int32_t base) {
    // The product is taken in double because float cannot hold every 32-bit integer exactly. 1.25
    // x 3 gives 3.75, which becomes 4; ceil also moves negatives up, so -1.5 becomes -1.
    const double scaled = std::ceil(static_cast<double>(multiplier) * base);
    // Clamping would let NaN through, and converting NaN to an integer is undefined, so the base
    // value is kept.
    if (std::isnan(scaled)) {
        return base;
    }
    // The clamp happens while the value is still a double, because converting an out-of-range
    // double is undefined.
    return static_cast<std::int32_t>(std::clamp(scaled,
                                                double{std::numeric_limits<std::int32_t>::min()},
                                                double{std::numeric_limits<std::int32_t>::max()}));
}

}  // namespace

void EnemyStatProvider::Awake() {
    if (tieredStats.empty()) {
        platform::Logger::LogError(
            "[EnemyStatProvider] Tiered Stats are not configured properly on '" + name() + "'.");
    }
}

int EnemyStatProvider::ClampTier(int tierIndex) const {
    // An empty table has to leave before the clamp, whose upper bound would be -1, below its lower
    // bound of 0.
    if (tieredStats.empty()) {
        return -1;
    }
    // With three entries, tier 7 gives index 2 and tier -4 gives index 0.
    return std::clamp(tierIndex, 0, static_cast<int>(tieredStats.size()) - 1);
}

int EnemyStatProvider::CurrentTierIndex() const {
    return ClampTier(static_cast<int>(world::LD::currentTier));
}

const TierStats* EnemyStatProvider::Entry(int tierIndex) const {
    const int index = ClampTier(tierIndex);
    // The pointer refers into tieredStats, so it lasts only until the vector is changed in a way
    // that moves its elements.
    return index < 0 ? nullptr : &tieredStats[static_cast<std::size_t>(index)];
}

// The member pointer selects which multiplier to read, so the getters share one lookup. The type
// of baseValue picks the overload: integers are rounded up and held in range.
std::int32_t EnemyStatProvider::Scaled(float TierStats::*multiplier, std::int32_t baseValue,
                                       int tierIndex) const {
    const TierStats* entry = Entry(tierIndex);
    return entry ? ScaleInt(entry->*multiplier, baseValue) : baseValue;
}
// The float version neither rounds nor limits the result: 1.5 x 0.75 stays 1.125.
float EnemyStatProvider::Scaled(float TierStats::*multiplier, float baseValue,
                                int tierIndex) const {
    const TierStats* entry = Entry(tierIndex);
    return entry ? entry->*multiplier * baseValue : baseValue;
}

// These overloads take an explicit tier, which need not be in range because Entry clamps it.
std::int32_t EnemyStatProvider::GetCollisionDamage(std::int32_t baseValue, int tierIndex) const {
    return Scaled(&TierStats::collisionDamageMultiplier, baseValue, tierIndex);
}
std::int32_t EnemyStatProvider::GetAttackDamage(std::int32_t baseValue, int tierIndex) const {
    return Scaled(&TierStats::attackDamageMultiplier, baseValue, tierIndex);
}
std::int32_t EnemyStatProvider::GetStartingHealth(std::int32_t baseValue, int tierIndex) const {
    return Scaled(&TierStats::startingHealthMultiplier, baseValue, tierIndex);
}
float EnemyStatProvider::GetAttackDelay(float baseValue, int tierIndex) const {
    return Scaled(&TierStats::attackDelayMultiplier, baseValue, tierIndex);
}
float EnemyStatProvider::GetAggroRange(float baseValue, int tierIndex) const {
    return Scaled(&TierStats::aggroRangeMultiplier, baseValue, tierIndex);
}
float EnemyStatProvider::GetAttackRange(float baseValue, int tierIndex) const {
    return Scaled(&TierStats::attackRangeMultiplier, baseValue, tierIndex);
}
float EnemyStatProvider::GetAttackRadius(float baseValue, int tierIndex) const {
    return Scaled(&TierStats::attackRadiusMultiplier, baseValue, tierIndex);
}

// The index passed on is already clamped, and clamping it again changes nothing. For an empty
// table it is -1, which still leads to no entry and the unscaled base value.
std::int32_t EnemyStatProvider::GetCollisionDamage(std::int32_t baseValue) const {
    return GetCollisionDamage(baseValue, CurrentTierIndex());
}
std::int32_t EnemyStatProvider::GetAttackDamage(std::int32_t baseValue) const {
    return GetAttackDamage(baseValue, CurrentTierIndex());
}
std::int32_t EnemyStatProvider::GetStartingHealth(std::int32_t baseValue) const {
    return GetStartingHealth(baseValue, CurrentTierIndex());
}
float EnemyStatProvider::GetAttackDelay(float baseValue) const {
    return GetAttackDelay(baseValue, CurrentTierIndex());
}
float EnemyStatProvider::GetAggroRange(float baseValue) const {
    return GetAggroRange(baseValue, CurrentTierIndex());
}
float EnemyStatProvider::GetAttackRange(float baseValue) const {
    return GetAttackRange(baseValue, CurrentTierIndex());
}
float EnemyStatProvider::GetAttackRadius(float baseValue) const {
    return GetAttackRadius(baseValue, CurrentTierIndex());
}

}  // namespace hazards
