#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace core {

/// An owned item and how many of it.
struct PurchasedItem {
    std::string Id;
    std::int32_t quantity = 0;
    /// Fields this build does not know, kept to be written back (see StoreData).
    std::string unknownFields;
    bool operator==(const PurchasedItem&) const = default;
};

/// Shards of one biome collected and not yet spent.
struct ShardProgression {
    std::string biomeId;
    std::int32_t collectedShards = 0;
    /// Fields this build does not know, kept to be written back (see StoreData).
    std::string unknownFields;
    bool operator==(const ShardProgression&) const = default;
};

/// First and latest launch stamps (UTC, round-trip "o" form) and app versions. An empty
/// string means "no value".
struct LaunchTracking {
    std::string firstLaunchDate;
    std::string lastLaunchDate;
    std::string firstAppVersion;
    std::string lastAppVersion;
    /// Fields this build does not know, kept to be written back (see StoreData).
    std::string unknownFields;
    bool operator==(const LaunchTracking&) const = default;
};

/// The save record: all lasting progress of the player. Field order is the key order of the
/// file. An empty string means "no value" (an unequipped utility slot, an unset stamp).
struct StoreData {
    /// The biomes a new record knows, in journey order.
    static std::vector<ShardProgression> DefaultShardProgressions() {
        return {{"jungle", 0}, {"dune", 0}, {"cave", 0}, {"magma", 0}};
    }

    std::int32_t highScore = 0;
    std::int32_t totalCoins = 0;
    std::int32_t totalGems = 0;
    std::vector<PurchasedItem> purchasedItems;
    std::string equippedWeapon = "woodsword";
    std::string equippedUtility;
    /// The chosen playable character's value (0 Squirrel, 1 Panther, 2 Goat).
    std::int32_t selectedCharacter = 0;
    std::string currentBiome = "jungle";
    std::int32_t currentTier = 0;
    std::vector<ShardProgression> shardProgressions = DefaultShardProgressions();
    std::vector<std::string> completedPhases;
    bool prologueShown = false;
    bool tutorialShown = false;
    bool menuShown = false;
    LaunchTracking launchTracking;
    /// 0 in a bare record; every record the persister creates or loads carries the current one.
    std::int32_t schemaVersion = 0;
    /// Keys of the file this build does not know (a newer build wrote them), as the compact
    /// JSON text of an object holding them, or "" for none. They are written back unchanged
    /// after the known keys, so that an older build never loses a newer build's progress.
    std::string unknownFields;

    bool operator==(const StoreData&) const = default;
};

}  // namespace core
