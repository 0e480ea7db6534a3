/*
 * Picks the template for each tile of a chunk. `GenerateProbabilityMap` lays out the slots
 * beforehand; `DetermineTileTemplate` then settles special tiles first, padding and empty slots
 * next, and draws an entity by weight for the rest. The last pick is remembered so that its
 * neighbour rules limit the following tile, and it is cleared when a special tile, padding or an
 * empty slot comes between. Entity weights change in place, in the table given to
 * `InitializeEntities`.
 */
#include "world/tile_selector.h"

#include <algorithm>
#include <utility>

#include "platform/random.h"

namespace world {
namespace {
constexpr float kRecoveryFactor = 2.0f;
}

TileSelector::TileSelector(std::int32_t chunkSize, TileConfiguration tileConfig,
                           EntitySelected onEntitySelected)
    : chunkSize_(chunkSize),
      tileConfig_(std::move(tileConfig)),
      onEntitySelected_(std::move(onEntitySelected)) {}

void TileSelector::InitializeEntities(std::vector<SpawnableEntity>& entities) {
    spawnableEntities_ = &entities;
    for (SpawnableEntity& entity : entities) {
        entity.Initialize();
    }
}

// Subtracts the weights from the draw one by one until it falls inside one. With weights 5, 3 and
// 2, a draw of 6 passes the first, leaves 1 and lands in the second, giving size 3. When the sum
// is 0, no random number is used up.
std::int32_t TileSelector::SelectGroupSize(const std::array<std::int32_t, 3>& groupWeights) {
    std::int32_t sum = 0;
    for (std::int32_t weight : groupWeights) {
        sum += weight;
    }
    std::int32_t draw = sum > 0 ? platform::Random::Range(0, sum) : 0;
    for (std::size_t i = 0; i < groupWeights.size(); ++i) {
        if (draw < groupWeights[i]) {
            return static_cast<std::int32_t>(i) + 2;
        }
        draw -= groupWeights[i];
    }
    return 2;
}

void TileSelector::GenerateProbabilityMap(const std::array<std::int32_t, 3>& groupWeights) {
    const std::int32_t length = std::max(chunkSize_, 0);
    probabilityMap_.assign(static_cast<std::size_t>(length), 0);
    hasMap_ = true;
    std::int32_t index = 0;
    while (index < length) {
        // Size before side, so that seeded runs keep their sequence.
        const std::int32_t groupSize = SelectGroupSize(groupWeights);
        const std::int32_t side = platform::Random::Range(0, 2);
        std::int32_t written = 0;
        for (; written < groupSize && index + written < length; ++written) {
            // A full group has one empty slot, at its start or its end: size 3 gives 0 1 1 or 1 1
            // 0. A group cut short by the end of the chunk loses its empty slot if that was to be
            // the last one.
            const bool emptySlot = side == 0 ? written == 0 : written == groupSize - 1;
            probabilityMap_[static_cast<std::size_t>(index + written)] = emptySlot ? 0 : 1;
        }
        index += written;
    }
}

bool TileSelector::ShouldSkipTile(std::int32_t loopIndex) const {
    if (!hasMap_ || loopIndex < 0 ||
        loopIndex >= static_cast<std::int32_t>(probabilityMap_.size())) {
        // A slot outside the pattern counts as occupied.
        return false;
    }
    return probabilityMap_[static_cast<std::size_t>(loopIndex)] == 0;
}

std::string TileSelector::DetermineTileTemplate(std::int32_t currentStep, std::int32_t relativeStep,
                                                bool isSafezone, bool isTileEmpty,
                                                bool isMiddleTile, std::int32_t loopIndex) {
    if (isSafezone || isMiddleTile) {
        lastSelectedEntity_.reset();
        // The safe zone wins if both flags are set. An unassigned checkpoint template is returned
        // as "", which means a plain tile.
        return isSafezone ? tileConfig_.tileSafezone : tileConfig_.tileCheckpoint;
    }
    if (!isTileEmpty && !ShouldSkipTile(loopIndex)) {
        return SelectWeightedRandom(currentStep, relativeStep);
    }
    lastSelectedEntity_.reset();
    return {};
}

std::string TileSelector::SelectWeightedRandom(std::int32_t currentStep,
                                               std::int32_t relativeStep) {
    if (spawnableEntities_ == nullptr || spawnableEntities_->empty()) {
        lastSelectedEntity_.reset();
        return {};
    }
    // Recovery comes before the draw and covers entities that the rules exclude this time.
    for (SpawnableEntity& entity : *spawnableEntities_) {
        entity.RecoverWeight(currentStep, kRecoveryFactor);
    }

    candidates_.clear();
    const SpawnableEntity* previous = lastSelectedEntity();
    if (previous != nullptr && !previous->allowedNextEntities.empty()) {
        // An explicit follower list overrides the caps and the step window.
        for (SpawnableEntity& entity : *spawnableEntities_) {
            if (SpawnableEntity::Lists(previous->allowedNextEntities, entity)) {
                candidates_.push_back(&entity);
            }
        }
    } else {
        for (SpawnableEntity& entity : *spawnableEntities_) {
            if (entity.CanBeSelected() && entity.CanSpawnAtStep(relativeStep)) {
                candidates_.push_back(&entity);
            }
        }
    }
    // Applied after either branch, so an entity on both of the previous pick's lists is excluded.
    if (previous != nullptr && !previous->disallowedNextEntities.empty()) {
        std::erase_if(candidates_, [previous](const SpawnableEntity* entity) {
            return SpawnableEntity::Lists(previous->disallowedNextEntities, *entity);
        });
    }
    if (candidates_.empty()) {
        lastSelectedEntity_.reset();
        return {};
    }

    float total = 0.0f;
    for (const SpawnableEntity* entity : candidates_) {
        total += entity->currentWeight();
    }
    float draw = platform::Random::Range(0.0f, total);
    for (SpawnableEntity* entity : candidates_) {
        // With weights 1 and 3 and a draw of 2.5, the first is passed, 1.5 is left and the second
        // is taken.
        if (draw < entity->currentWeight()) {
            // `previous` points into this copy, so it may be overwritten only once the filters are
            // done. The copy and the callback get the entity as it was before `HandleSelection`.
            lastSelectedEntity_ = *entity;
            if (onEntitySelected_) {
                onEntitySelected_(*entity);
            }
            entity->HandleSelection(currentStep);
            return entity->entityTemplate;
        }
        draw -= entity->currentWeight();
    }
    return {};
}

}  // namespace world
