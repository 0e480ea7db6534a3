/*
 * Keeps the selection weight of one table entry. A pick drops the weight to zero, and
 * `RecoverWeight` rebuilds it from the distance to that pick. `CanBeSelected` and `CanSpawnAtStep`
 * are separate checks that do not look at the weight.
 */
#include "world/spawnable_entity.h"

#include <algorithm>
#include <cmath>

#include "world/configuration_error.h"

namespace world {

void SpawnableEntity::Initialize() {
    currentOccurrence = 0;
    _currentWeight = weight;
    lastSelectedStep = -1;
}

void SpawnableEntity::RecoverWeight(std::int32_t currentStep, float recoveryFactor) {
    const std::int32_t elapsed = currentStep - lastSelectedStep;
    if (elapsed < recoveryStep) {
        // With weight 10, `recoveryStep` 10, factor 2 and cutoff 0.1, 5 steps give 10 * 0.25 =
        // 2.5, while 3 steps give 0.9, which is below 1 and becomes 0.
        const float ratio = static_cast<float>(elapsed) / static_cast<float>(recoveryStep);
        float recovered = std::min(weight * std::pow(ratio, recoveryFactor), weight);
        if (recovered < weight * cutoffPercentage) {
            recovered = 0.0f;
        }
        _currentWeight = recovered;
        return;
    }
    const std::int32_t missing = minOccurrence - currentOccurrence;
    // A minimum already reached, or a minimum of 0, takes the plain weight, which also keeps zero
    // out of the divisor.
    _currentWeight = missing <= 0
                         ? weight
                         : weight * static_cast<float>(minOccurrence) / static_cast<float>(missing);
}

void SpawnableEntity::HandleSelection(std::int32_t currentStep) {
    lastSelectedStep = currentStep;
    _currentWeight = 0.0f;
    ++currentOccurrence;
}

// Restarts the recovery as a pick would, but leaves the occurrence count alone.
void SpawnableEntity::ResetWeight(std::int32_t currentStep) {
    lastSelectedStep = currentStep;
    _currentWeight = 0.0f;
}

bool SpawnableEntity::CanBeSelected() const {
    if (maxOccurrence != 0 && maxOccurrence < minOccurrence) {
        throw ConfigurationError(
            "Maximum occurrence cannot be less than minimum occurrence unless it's zero.");
    }
    return maxOccurrence == 0 || currentOccurrence < maxOccurrence;
}

bool SpawnableEntity::CanSpawnAtStep(std::int32_t relativeStep) const {
    // Both ends are included: 10 and 20 allow steps 10 to 20, and 10 and 0 allow 10 onward.
    return relativeStep >= minSpawnStep && (maxSpawnStep == 0 || maxSpawnStep >= relativeStep);
}

bool SpawnableEntity::Lists(const std::vector<std::string>& list, const SpawnableEntity& entity) {
    return std::find(list.begin(), list.end(), entity.entityTemplate) != list.end();
}

}  // namespace world
