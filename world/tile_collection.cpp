/*
 * Stores tiles in insertion order, with an index from step to entry for direct lookup. Every
 * addition or removal must update both. Removing entries leaves their game objects alone; only
 * `UpsertTile` destroys one, when a different object takes over its step.
 */
#include "world/tile_collection.h"

#include <algorithm>

#include "world/tile.h"

namespace world {

const TileData* TileCollection::GetTile(std::int32_t step) const {
    const auto found = index_.find(step);
    // The pointer leads into the collection, so it must not be used after its step is removed.
    return found == index_.end() ? nullptr : &found->second->data;
}

void TileCollection::UpsertTile(std::int32_t step, platform::GameObject& tileObject) {
    // The position is a copy taken now and does not follow later movement.
    TileData data{.tileObject = tileObject.handle(),
                  .tilePosition = tileObject.transform().position()};
    if (const Tile* tile = tileObject.GetComponent<Tile>()) {
        data.kind = tile->kind();
        data.entity = tile->entity();
    }
    const auto found = index_.find(step);
    if (found == index_.end()) {
        entries_.push_back(Entry{.step = step, .data = std::move(data)});
        index_.emplace(step, std::prev(entries_.end()));
        return;
    }
    TileData& old = found->second->data;
    platform::GameObject* oldObject = old.tileObject.Get();
    // Upserting the same object again only refreshes its data.
    if (oldObject != nullptr && oldObject != &tileObject) {
        platform::Destroy(*oldObject);
    }
    // Overwriting in place keeps the entry's position in the order, so `GetLastTile` is
    // unaffected.
    old = std::move(data);
}

bool TileCollection::RemoveTile(std::int32_t step) {
    const auto found = index_.find(step);
    if (found == index_.end()) {
        return false;
    }
    // The index entry supplies the position to erase, so it has to go second.
    entries_.erase(found->second);
    index_.erase(found);
    return true;
}

const TileCollection::Entry* TileCollection::GetLastTile() const {
    // Last means added last, which need not be the highest step.
    return entries_.empty() ? nullptr : &entries_.back();
}

void TileCollection::ClearTiles() {
    entries_.clear();
    index_.clear();
}

void TileCollection::ClearTiles(std::int32_t stepThreshold) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->step < stepThreshold) {
            // The step is read before its entry is erased. A threshold of 5 drops step 4 and keeps
            // step 5.
            index_.erase(it->step);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

std::vector<const TileCollection::Entry*> TileCollection::InStepOrder() const {
    std::vector<const Entry*> sorted;
    sorted.reserve(entries_.size());
    for (const Entry& entry : entries_) {
        sorted.push_back(&entry);
    }
    std::sort(sorted.begin(), sorted.end(),
              [](const Entry* a, const Entry* b) { return a->step < b->step; });
    return sorted;
}

}  // namespace world
