#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace world {

/// One entry of a tier's entity table: what may stand on a generated tile, how likely, and the
/// rules that limit it. The configured fields come from the biome asset; the run-time fields
/// (`currentWeight`, `lastSelectedStep`, `currentOccurrence`) change in place during a run and
/// are reset by `Initialize` at every biome entered.
struct SpawnableEntity {
    /// Name of the object template placed on the tile; entities are compared by it.
    std::string entityTemplate;
    float weight = 0.0f;
    /// Tiles after a pick until the weight is fully back.
    std::int32_t recoveryStep = 10;
    /// A recovering weight below this fraction of `weight` counts as 0.
    float cutoffPercentage = 0.1f;
    /// Picks per biome the entity is pushed toward.
    std::int32_t minOccurrence = 0;
    /// Picks per biome allowed; 0 = unlimited.
    std::int32_t maxOccurrence = 0;
    /// Biome-relative steps where it may appear; a `maxSpawnStep` of 0 means no upper limit.
    std::int32_t minSpawnStep = 0;
    std::int32_t maxSpawnStep = 0;
    /// Templates allowed / not allowed on the tile right after this one.
    std::vector<std::string> allowedNextEntities;
    std::vector<std::string> disallowedNextEntities;

    // Run-time values.
    float _currentWeight = 0.0f;
    std::int32_t lastSelectedStep = -1;
    std::int32_t currentOccurrence = 0;

    /// Back to the start of a biome: no picks, full weight, never selected.
    void Initialize();
    float currentWeight() const { return _currentWeight; }
    /// Recomputes the current weight at `currentStep`: a quadratic (for factor 2) recovery
    /// after a pick with a cutoff, else the full weight boosted toward `minOccurrence`.
    void RecoverWeight(std::int32_t currentStep, float recoveryFactor);
    /// Records a pick at `currentStep`: weight 0, one more occurrence.
    void HandleSelection(std::int32_t currentStep);
    void ResetWeight(std::int32_t currentStep);
    void IncrementOccurrence() { ++currentOccurrence; }
    /// True while the occurrence cap allows another pick. Throws `ConfigurationError` with
    /// "Maximum occurrence cannot be less than minimum occurrence unless it's zero." when the
    /// cap is set below the minimum.
    bool CanBeSelected() const;
    bool CanSpawnAtStep(std::int32_t relativeStep) const;

    /// Whether `entity`'s template is listed in `list`.
    static bool Lists(const std::vector<std::string>& list, const SpawnableEntity& entity);
};

}  // namespace world
