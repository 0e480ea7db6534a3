#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>
#include <vector>

#include "world/tile_data.h"

namespace world {

/// The step-indexed register of tile objects. Iteration follows the order in which steps were
/// first inserted; replacing the value of a step keeps its place.
class TileCollection {
public:
    struct Entry {
        std::int32_t step = 0;
        TileData data;
    };

    TileCollection() = default;
    TileCollection(const TileCollection&) = delete;
    TileCollection& operator=(const TileCollection&) = delete;

    /// The entry for `step`, or nullptr. The pointer is valid until the entry is removed.
    const TileData* GetTile(std::int32_t step) const;
    /// Stores `tileObject` (with its current world position) under `step`. A different object
    /// still alive under that step is destroyed first.
    void UpsertTile(std::int32_t step, platform::GameObject& tileObject);
    /// Removes the entry without destroying its object; true if there was one.
    bool RemoveTile(std::int32_t step);
    /// The entry inserted last, or nullptr when empty.
    const Entry* GetLastTile() const;
    void ClearTiles();
    /// Removes every entry whose step is below `stepThreshold`; objects are not destroyed.
    void ClearTiles(std::int32_t stepThreshold);

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    /// The entries in insertion order.
    const std::list<Entry>& entries() const { return entries_; }
    /// The entries sorted by step; the pointers are valid until the collection changes.
    std::vector<const Entry*> InStepOrder() const;

private:
    std::list<Entry> entries_;
    std::unordered_map<std::int32_t, std::list<Entry>::iterator> index_;
};

}  // namespace world
