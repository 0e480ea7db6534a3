#include "core/store_data_json.h"

#include <limits>

namespace core {
namespace {

using Json = nlohmann::ordered_json;

// Each reader leaves `out` as it is unless the value has the right type, so a wrong or null
// field keeps the default of a new record.
void Read(const Json& object, const char* key, std::int32_t& out) {
    const auto it = object.find(key);
    if (it == object.end()) {
        return;
    }
    if (it->is_number_unsigned()) {
        const auto value = it->get<std::uint64_t>();
        if (value <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
            out = static_cast<std::int32_t>(value);
        }
    } else if (it->is_number_integer()) {
        const auto value = it->get<std::int64_t>();
        if (value >= std::numeric_limits<std::int32_t>::min() &&
            value <= std::numeric_limits<std::int32_t>::max()) {
            out = static_cast<std::int32_t>(value);
        }
    }
}

void Read(const Json& object, const char* key, bool& out) {
    const auto it = object.find(key);
    if (it != object.end() && it->is_boolean()) {
        out = it->get<bool>();
    }
}

void Read(const Json& object, const char* key, std::string& out) {
    const auto it = object.find(key);
    if (it != object.end() && it->is_string()) {
        out = it->get<std::string>();
    }
}

const Json* FindArray(const Json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_array() ? &*it : nullptr;
}

}  // namespace

Json ToJson(const StoreData& data) {
    Json purchased = Json::array();
    for (const PurchasedItem& item : data.purchasedItems) {
        purchased.push_back(Json{{"Id", item.Id}, {"quantity", item.quantity}});
    }
    Json shards = Json::array();
    for (const ShardProgression& shard : data.shardProgressions) {
        shards.push_back(
            Json{{"biomeId", shard.biomeId}, {"collectedShards", shard.collectedShards}});
    }
    Json phases = Json::array();
    for (const std::string& phase : data.completedPhases) {
        phases.push_back(phase);
    }
    const LaunchTracking& launch = data.launchTracking;

    Json out = Json::object();
    out["highScore"] = data.highScore;
    out["totalCoins"] = data.totalCoins;
    out["totalGems"] = data.totalGems;
    out["purchasedItems"] = std::move(purchased);
    out["equippedWeapon"] = data.equippedWeapon;
    out["equippedUtility"] = data.equippedUtility;
    out["selectedCharacter"] = data.selectedCharacter;
    out["currentBiome"] = data.currentBiome;
    out["currentTier"] = data.currentTier;
    out["shardProgressions"] = std::move(shards);
    out["completedPhases"] = std::move(phases);
    out["prologueShown"] = data.prologueShown;
    out["tutorialShown"] = data.tutorialShown;
    out["menuShown"] = data.menuShown;
    out["launchTracking"] = Json{{"firstLaunchDate", launch.firstLaunchDate},
                                 {"lastLaunchDate", launch.lastLaunchDate},
                                 {"firstAppVersion", launch.firstAppVersion},
                                 {"lastAppVersion", launch.lastAppVersion}};
    out["schemaVersion"] = data.schemaVersion;
    return out;
}

std::string SerializeStoreData(const StoreData& data) {
    // Strings set by game code are not checked for UTF-8; replacing bad bytes keeps the save
    // writable instead of throwing mid-frame.
    return ToJson(data).dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<StoreData> ParseStoreData(std::string_view text, std::string* error) {
    const Json root = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) {
        if (error != nullptr) {
            *error = text.empty() ? "the file is empty" : "the file is not valid JSON";
        }
        return std::nullopt;
    }
    if (!root.is_object()) {
        if (error != nullptr) {
            *error = std::string("the file holds a JSON ") + root.type_name() + ", not an object";
        }
        return std::nullopt;
    }

    StoreData data;
    Read(root, "highScore", data.highScore);
    Read(root, "totalCoins", data.totalCoins);
    Read(root, "totalGems", data.totalGems);
    if (const Json* items = FindArray(root, "purchasedItems")) {
        for (const Json& entry : *items) {
            if (!entry.is_object()) {
                continue;
            }
            const auto id = entry.find("Id");
            if (id == entry.end() || !id->is_string()) {
                continue;
            }
            PurchasedItem item{.Id = id->get<std::string>()};
            Read(entry, "quantity", item.quantity);
            data.purchasedItems.push_back(std::move(item));
        }
    }
    Read(root, "equippedWeapon", data.equippedWeapon);
    Read(root, "equippedUtility", data.equippedUtility);
    Read(root, "selectedCharacter", data.selectedCharacter);
    Read(root, "currentBiome", data.currentBiome);
    Read(root, "currentTier", data.currentTier);
    if (const Json* shards = FindArray(root, "shardProgressions")) {
        // A present list replaces the four defaults, even when it is empty.
        data.shardProgressions.clear();
        for (const Json& entry : *shards) {
            if (!entry.is_object()) {
                continue;
            }
            const auto biome = entry.find("biomeId");
            if (biome == entry.end() || !biome->is_string()) {
                continue;
            }
            ShardProgression shard{.biomeId = biome->get<std::string>()};
            Read(entry, "collectedShards", shard.collectedShards);
            data.shardProgressions.push_back(std::move(shard));
        }
    }
    if (const Json* phases = FindArray(root, "completedPhases")) {
        for (const Json& entry : *phases) {
            if (entry.is_string()) {
                data.completedPhases.push_back(entry.get<std::string>());
            }
        }
    }
    Read(root, "prologueShown", data.prologueShown);
    Read(root, "tutorialShown", data.tutorialShown);
    Read(root, "menuShown", data.menuShown);
    if (const auto launch = root.find("launchTracking");
        launch != root.end() && launch->is_object()) {
        Read(*launch, "firstLaunchDate", data.launchTracking.firstLaunchDate);
        Read(*launch, "lastLaunchDate", data.launchTracking.lastLaunchDate);
        Read(*launch, "firstAppVersion", data.launchTracking.firstAppVersion);
        Read(*launch, "lastAppVersion", data.launchTracking.lastAppVersion);
    }
    Read(root, "schemaVersion", data.schemaVersion);
    return data;
}

}  // namespace core
