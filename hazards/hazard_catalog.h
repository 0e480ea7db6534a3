#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "hazards/tier_stats.h"

namespace hazards {

/// A ranged enemy's shot, as authored.
struct ProjectileRecord {
    std::string sprite;
    std::int32_t damage = 1;
    /// World units per second.
    float speed = 3.0f;
    float maxTravelDistance = 6.0f;
};

/// One enemy kind of a biome, as authored: its look, its base numbers, its tier table and, for
/// a ranged enemy, its shot.
struct EnemyRecord {
    /// The entity id it stands for ("enemy_melee", "enemy_ranged").
    std::string entity;
    /// Sprite sheet with the frames idle, aggro, attack (two), hurt and death.
    std::string sprite;
    std::int32_t collisionDamage = 1;
    std::int32_t attackDamage = 1;
    float aggroRange = 2.0f;
    float attackRange = 1.0f;
    float attackRadius = 0.75f;
    float attackDelay = 0.0f;
    std::int32_t startingHealth = 2;
    /// Seconds of one attack animation, and where in it (0..1) the strike or shot comes.
    float attackSeconds = 0.8f;
    float strikeAt = 0.6f;
    std::vector<TierStats> tieredStats;
    std::optional<ProjectileRecord> projectile;
};

/// The traps' numbers, shared by every biome.
struct TrapRecords {
    std::int32_t spikesDamage = 1;
    std::int32_t bearDamage = 1;
    float bearVanishDelay = 0.5f;
    float shakeDelay = 1.0f;
    float shakeDuration = 1.0f;
    float shakeMagnitude = 0.05f;
};

/// Every hazard record: the enemy kinds of each biome (by biome id, then by entity id) and the
/// traps.
struct HazardCatalog {
    std::map<std::string, std::map<std::string, EnemyRecord>, std::less<>> enemies;
    TrapRecords traps;

    /// The record of `entity` in `biome`; else the same entity of the first biome that has it;
    /// else nullptr.
    const EnemyRecord* FindEnemy(std::string_view biome, std::string_view entity) const;
};

}  // namespace hazards
