/*
 * Turns a StoreData into ordered JSON and back, keeping as much of a save as can be read.
 * ParseStoreData refuses text that is too deep, invalid or not an object; after that, a
 * FieldReader per object copies well-typed values over the defaults, names refused fields in
 * `dropped` and keeps unknown members as text. ToJson writes the known keys and lets AppendUnknown
 * put those members back at the level they came from. The key names used for reading, for the
 * known lists and for writing have to agree.
 */
#include "core/store_data_json.h"

#include <algorithm>
#include <initializer_list>
#include <limits>
#include <string_view>

#include "platform/persistence.h"

namespace core {
namespace {

using Json = nlohmann::ordered_json;

// Reads one record's fields. Each reader leaves `out` as it is unless the value has the right
// type, so a wrong or null field keeps the default of a new record; every field that was
// present but not taken is named in `dropped`, so that the caller can keep the original file.
class FieldReader {
public:
    // The JSON object is held by reference and must outlive the reader. An empty `path` marks the
    // root record, and a null `dropped` means that nobody collects the refused fields.
    FieldReader(const Json& object, std::string path, std::vector<std::string>* dropped)
        : object_(object), path_(std::move(path)), dropped_(dropped) {}

    void Read(const char* key, std::int32_t& out) const {
        const Json* value = Find(key);
        if (value == nullptr) {
            return;
        }
        // The unsigned case comes first because is_number_integer is also true for unsigned
        // values. Parsed non-negative numbers arrive here and -5 takes the other branch.
        // 3000000000 is above the int32 maximum of 2147483647, so it falls through to Drop, as
        // does a fraction such as 1.5.
        if (value->is_number_unsigned()) {
            const auto number = value->get<std::uint64_t>();
            if (number <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
                out = static_cast<std::int32_t>(number);
                return;
            }
        } else if (value->is_number_integer()) {
            const auto number = value->get<std::int64_t>();
            if (number >= std::numeric_limits<std::int32_t>::min() &&
                number <= std::numeric_limits<std::int32_t>::max()) {
                out = static_cast<std::int32_t>(number);
                return;
            }
        }
        Drop(key);
    }

    void Read(const char* key, bool& out) const {
        if (const Json* value = Find(key)) {
            // There is no conversion from numbers: 0 or 1 is dropped, and the flag keeps its
            // default.
            if (value->is_boolean()) {
                out = value->get<bool>();
            } else {
                Drop(key);
            }
        }
    }

    void Read(const char* key, std::string& out) const {
        if (const Json* value = Find(key)) {
            // A null counts as present but mistyped: a null "equippedWeapon" is named as dropped
            // and "woodsword" stays.
            if (value->is_string()) {
                out = value->get<std::string>();
            } else {
                Drop(key);
            }
        }
    }

    // The value under `key` when it has the wanted type; otherwise nullptr (and, when present,
    // the field is named as dropped).
    const Json* Array(const char* key) const { return Typed(key, &Json::is_array); }
    const Json* Object(const char* key) const { return Typed(key, &Json::is_object); }

    // Root fields get their bare key, nested ones a prefix, such as
    // "launchTracking.firstAppVersion" or "purchasedItems[2].quantity".
    std::string Path(const char* key) const { return path_.empty() ? key : path_ + "." + key; }
    void Drop(const char* key) const { DropPath(Path(key)); }
    void DropPath(const std::string& path) const {
        if (dropped_ != nullptr) {
            dropped_->push_back(path);
        }
    }
    std::vector<std::string>* dropped() const { return dropped_; }

    // The members whose keys are not in `known`, as compact JSON text ("" when none).
    std::string Unknown(std::initializer_list<std::string_view> known) const {
        Json extra = Json::object();
        for (const auto& [key, value] : object_.items()) {
            // A known key with a mistyped value is left out here too: it is named in `dropped`,
            // and its original value is not carried into the next save.
            if (std::find(known.begin(), known.end(), key) == known.end()) {
                extra[key] = value;
            }
        }
        // Returning "" instead of "{}" lets AppendUnknown stop early and keeps the record equal to
        // one that never had extra members.
        return extra.empty() ? std::string() : Dump(extra);
    }

    static std::string Dump(const Json& value) {
        // An indent of -1 gives one compact line, and the replace handler substitutes U+FFFD for
        // invalid UTF-8 where the default handler would throw.
        return value.dump(-1, ' ', false, Json::error_handler_t::replace);
    }

private:
    const Json* Find(const char* key) const {
        const auto it = object_.find(key);
        // The pointer leads into object_ and is valid only as long as that object. A JSON null is
        // found like any other value; only a missing key gives nullptr.
        return it == object_.end() ? nullptr : &*it;
    }

    const Json* Typed(const char* key, bool (Json::*is)() const noexcept) const {
        const Json* value = Find(key);
        // A missing field returns nullptr silently, while a mistyped one is also named as dropped.
        // Callers skip the field in both cases.
        if (value != nullptr && !(value->*is)()) {
            Drop(key);
            return nullptr;
        }
        return value;
    }

    const Json& object_;
    std::string path_;
    std::vector<std::string>* dropped_;
};

// Adds the members kept in `unknownFields` after the known ones; a known key never gets
// replaced by a kept one.
void AppendUnknown(Json& out, const std::string& unknownFields) {
    if (unknownFields.empty()) {
        return;
    }
    // With exceptions off, bad text parses to a discarded value, which is not an object, so the
    // check below leaves `out` unchanged.
    const Json extra = Json::parse(unknownFields, nullptr, /*allow_exceptions=*/false);
    if (!extra.is_object()) {
        return;
    }
    for (const auto& [key, value] : extra.items()) {
        if (!out.contains(key)) {
            out[key] = value;
        }
    }
}

}  // namespace

Json ToJson(const StoreData& data) {
    // Starting from an explicit array makes an empty list come out as [] rather than null.
    Json purchased = Json::array();
    for (const PurchasedItem& item : data.purchasedItems) {
        Json entry{{"Id", item.Id}, {"quantity", item.quantity}};
        AppendUnknown(entry, item.unknownFields);
        purchased.push_back(std::move(entry));
    }
    Json shards = Json::array();
    for (const ShardProgression& shard : data.shardProgressions) {
        Json entry{{"biomeId", shard.biomeId}, {"collectedShards", shard.collectedShards}};
        AppendUnknown(entry, shard.unknownFields);
        shards.push_back(std::move(entry));
    }
    Json phases = Json::array();
    for (const std::string& phase : data.completedPhases) {
        phases.push_back(phase);
    }
    const LaunchTracking& launch = data.launchTracking;
    Json launchJson{{"firstLaunchDate", launch.firstLaunchDate},
                    {"lastLaunchDate", launch.lastLaunchDate},
                    {"firstAppVersion", launch.firstAppVersion},
                    {"lastAppVersion", launch.lastAppVersion}};
    AppendUnknown(launchJson, launch.unknownFields);

    // ordered_json keeps insertion order, so the order of these assignments is the key order in
    // the file. The unknown members come last, when all known keys are in place for AppendUnknown
    // to check against.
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
    out["launchTracking"] = std::move(launchJson);
    out["schemaVersion"] = data.schemaVersion;
    AppendUnknown(out, data.unknownFields);
    return out;
}

std::string SerializeStoreData(const StoreData& data) {
    // Strings set by game code are not checked for UTF-8; replacing bad bytes keeps the save
    // writable instead of throwing mid-frame.
    return FieldReader::Dump(ToJson(data));
}

// Only a problem with the whole text gives nullopt and sets `error`. Refused fields or entries
// still give a record, so a caller that cares about them has to look at `dropped`. `error` is left
// untouched on success, and both pointers may be null.
std::optional<StoreData> ParseStoreData(std::string_view text, std::string* error,
                                        std::vector<std::string>* dropped) {
    // The parser itself copes with any depth, but a record that deep is no save of ours, and
    // walking it later could exhaust the stack.
    if (platform::JsonNestedDeeperThan(text)) {
        if (error != nullptr) {
            *error =
                "the file nests deeper than " + std::to_string(platform::kMaxJsonDepth) + " levels";
        }
        return std::nullopt;
    }
    const Json root = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    // This test comes before the object test because a discarded value is not an object either and
    // would get the wrong message.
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

    const FieldReader record(root, "", dropped);
    // The record starts with the defaults of a new one, so a field absent from the file keeps its
    // default without being reported.
    StoreData data;
    record.Read("highScore", data.highScore);
    record.Read("totalCoins", data.totalCoins);
    record.Read("totalGems", data.totalGems);
    if (const Json* items = record.Array("purchasedItems")) {
        for (std::size_t i = 0; i < items->size(); ++i) {
            const Json& entry = (*items)[i];
            const std::string at = "purchasedItems[" + std::to_string(i) + "]";
            // find is called only on objects; for other types end() merely fills the variable, and
            // the next line tests is_object again before it looks at `id`.
            const auto id = entry.is_object() ? entry.find("Id") : entry.end();
            if (!entry.is_object() || id == entry.end() || !id->is_string()) {
                // An entry without a string "Id" is skipped whole and the rest are still read. The
                // index counts places in the file: if entry 0 is refused, file entry 1 becomes the
                // first purchased item.
                record.DropPath(at);
                continue;
            }
            const FieldReader fields(entry, at, dropped);
            PurchasedItem item{.Id = id->get<std::string>()};
            // A missing or refused quantity leaves 0, and the item is kept all the same.
            fields.Read("quantity", item.quantity);
            item.unknownFields = fields.Unknown({"Id", "quantity"});
            data.purchasedItems.push_back(std::move(item));
        }
    }
    record.Read("equippedWeapon", data.equippedWeapon);
    record.Read("equippedUtility", data.equippedUtility);
    record.Read("selectedCharacter", data.selectedCharacter);
    record.Read("currentBiome", data.currentBiome);
    record.Read("currentTier", data.currentTier);
    // If the list is missing or is not an array, the default biomes stay.
    if (const Json* shards = record.Array("shardProgressions")) {
        // A present list replaces the four defaults, even when it is empty.
        data.shardProgressions.clear();
        for (std::size_t i = 0; i < shards->size(); ++i) {
            const Json& entry = (*shards)[i];
            const std::string at = "shardProgressions[" + std::to_string(i) + "]";
            const auto biome = entry.is_object() ? entry.find("biomeId") : entry.end();
            if (!entry.is_object() || biome == entry.end() || !biome->is_string()) {
                record.DropPath(at);
                continue;
            }
            const FieldReader fields(entry, at, dropped);
            ShardProgression shard{.biomeId = biome->get<std::string>()};
            fields.Read("collectedShards", shard.collectedShards);
            shard.unknownFields = fields.Unknown({"biomeId", "collectedShards"});
            // Entries are neither merged nor sorted: two "dune" entries in the file stay two, in
            // file order.
            data.shardProgressions.push_back(std::move(shard));
        }
    }
    // No clear is needed here, since a new record has no completed phases.
    if (const Json* phases = record.Array("completedPhases")) {
        for (std::size_t i = 0; i < phases->size(); ++i) {
            if ((*phases)[i].is_string()) {
                data.completedPhases.push_back((*phases)[i].get<std::string>());
            } else {
                record.DropPath("completedPhases[" + std::to_string(i) + "]");
            }
        }
    }
    record.Read("prologueShown", data.prologueShown);
    record.Read("tutorialShown", data.tutorialShown);
    record.Read("menuShown", data.menuShown);
    // Unknown members inside this object stay with launchTracking and do not mix with those of the
    // root.
    if (const Json* launch = record.Object("launchTracking")) {
        const FieldReader fields(*launch, "launchTracking", dropped);
        LaunchTracking& tracking = data.launchTracking;
        fields.Read("firstLaunchDate", tracking.firstLaunchDate);
        fields.Read("lastLaunchDate", tracking.lastLaunchDate);
        fields.Read("firstAppVersion", tracking.firstAppVersion);
        fields.Read("lastAppVersion", tracking.lastAppVersion);
        tracking.unknownFields = fields.Unknown(
            {"firstLaunchDate", "lastLaunchDate", "firstAppVersion", "lastAppVersion"});
    }
    // The version is taken as it stands and is not compared with anything here; a file without it
    // gives 0.
    record.Read("schemaVersion", data.schemaVersion);
    // This list has to name each root key that is read above. One left out would also be copied
    // into unknownFields, where AppendUnknown would skip it on writing but operator== would see a
    // difference.
    data.unknownFields =
        record.Unknown({"highScore", "totalCoins", "totalGems", "purchasedItems", "equippedWeapon",
                        "equippedUtility", "selectedCharacter", "currentBiome", "currentTier",
                        "shardProgressions", "completedPhases", "prologueShown", "tutorialShown",
                        "menuShown", "launchTracking", "schemaVersion"});
    return data;
}

}  // namespace core
