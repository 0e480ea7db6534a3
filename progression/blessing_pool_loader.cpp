/*
 * Turns the blessing JSON into a pool, gathering readable errors instead of throwing. Shipped
 * calls Load, which reads the file and hands its text to Parse; Parse runs ReadBlessing on each
 * list entry. One Reader travels through a parse and collects the errors, and its count tells
 * ReadBlessing whether the entry at hand had a problem. Shipped logs the errors and keeps the
 * resulting pool for later calls.
 */
#include "progression/blessing_pool_loader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/log.h"
#include "platform/persistence.h"
#include "platform/sprites.h"
#include "stats/stat_names.h"

namespace progression {
namespace {

using Json = nlohmann::ordered_json;

// Reads string fields and reports problems under the file's name. The error list belongs to the
// caller and must outlive the reader.
class Reader {
public:
    Reader(std::string_view file, std::vector<std::string>& errors)
        : file_(file), errors_(errors) {}

    void Error(const std::string& field, const std::string& reason) {
        errors_.push_back(file_ + ": " + field + ": " + reason);
        // Counted apart from the list's size, since the caller's list may already hold errors from
        // elsewhere.
        ++count_;
    }
    int count() const { return count_; }

    // Returns an empty string after reporting an error, so callers test for empty to avoid a
    // second message about the same field.
    std::string String(const Json& object, const char* key, const std::string& at) {
        const auto it = object.find(key);
        if (it == object.end() || !it->is_string()) {
            Error(at + "." + key, it == object.end() ? "missing" : "must be a string");
            return {};
        }
        return it->get<std::string>();
    }

    // An absent key is fine and gives an empty string; only a value of the wrong type is an error.
    std::string OptionalString(const Json& object, const char* key) {
        const auto it = object.find(key);
        if (it == object.end()) {
            return {};
        }
        if (!it->is_string()) {
            Error(key, "must be a string");
            return {};
        }
        return it->get<std::string>();
    }

private:
    std::string file_;
    std::vector<std::string>& errors_;
    int count_ = 0;
};

// Mostly reads on after a bad field, so one load can report several problems of an entry. Returns
// null if the entry is to be left out.
std::shared_ptr<Blessing> ReadBlessing(const Json& entry, const std::string& at, Reader& reader,
                                       std::set<std::string>& ids) {
    // The count on entry is the baseline: if it was 2 and a bad category makes it 3, the
    // comparison near the end drops this entry, while errors of earlier entries do not affect it.
    const int before = reader.count();
    if (!entry.is_object()) {
        reader.Error(at, "must be an object");
        return nullptr;
    }
    auto blessing = std::make_shared<Blessing>();
    blessing->id = reader.String(entry, "id", at);
    // The set is shared by the whole list. Of two entries with the same id the later one is
    // dropped, even if the earlier was itself left out for another problem.
    if (!blessing->id.empty() && !ids.insert(blessing->id).second) {
        reader.Error(at + ".id", "\"" + blessing->id + "\" is used twice");
    }
    blessing->description = reader.String(entry, "description", at);
    const std::string category = reader.String(entry, "category", at);
    if (auto parsed = BlessingCategoryFromName(category)) {
        blessing->category = *parsed;
    } else if (!category.empty()) {
        reader.Error(at + ".category", "must be Offense, Defense or Utility");
    }
    // Without this key maxCap stays 0, which means uncapped, as -1 does. The value is compared as
    // 64 bits, so 2147483648 is refused rather than cut down to 32 bits.
    if (const auto cap = entry.find("maxCap"); cap != entry.end()) {
        if (!cap->is_number_integer() || cap->get<std::int64_t>() < -1 ||
            cap->get<std::int64_t>() > std::numeric_limits<std::int32_t>::max()) {
            reader.Error(at + ".maxCap", "must be a whole number from -1");
        } else {
            blessing->maxCap = static_cast<std::int32_t>(cap->get<std::int64_t>());
        }
    }
    const auto modifier = entry.find("modifier");
    if (modifier == entry.end() || !modifier->is_object()) {
        reader.Error(at + ".modifier", "must be an object");
        // Nothing below can be read without the modifier object, so this ends the entry early.
        return nullptr;
    }
    const std::string stat = reader.String(*modifier, "affectedStat", at + ".modifier");
    if (!stat.empty() && std::find(stats::StatNames::all.begin(), stats::StatNames::all.end(),
                                   stat) == stats::StatNames::all.end()) {
        reader.Error(at + ".modifier.affectedStat", "\"" + stat + "\" is not a stat");
    }
    const std::string typeName = reader.String(*modifier, "type", at + ".modifier");
    const auto type = stats::ModifierTypeFromName(typeName);
    if (!type && !typeName.empty()) {
        reader.Error(at + ".modifier.type", "must be Flat, Additive or Multiplicative");
    }
    const auto value = modifier->find("value");
    // Checked as a double before it is narrowed: 1e39 is finite as a double but too large for a
    // float.
    if (value == modifier->end() || !value->is_number() || !std::isfinite(value->get<double>()) ||
        std::fabs(value->get<double>()) > std::numeric_limits<float>::max()) {
        reader.Error(at + ".modifier.value", "must be a finite number");
        return nullptr;
    }
    // Testing the type here also guards the dereference below.
    if (reader.count() != before || !type) {
        return nullptr;
    }
    blessing->modifier = std::make_shared<stats::StatModifier>(value->get<float>(), stat, *type);
    return blessing;
}

}  // namespace

// Returns null only if the text is not a JSON object. Otherwise there is a pool, perhaps with few
// or no blessings, so callers must look at the errors to learn what was left out.
std::shared_ptr<BlessingPoolDefinition> BlessingPoolLoader::Parse(
    std::string_view text, std::string_view file, std::vector<std::string>& errors) {
    Reader reader(file, errors);
    // The false turns exceptions off: malformed text yields a discarded value, which the next line
    // tests.
    const Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        reader.Error("(file)", "not a JSON object");
        return nullptr;
    }
    auto pool = std::make_shared<BlessingPoolDefinition>();
    pool->offenseIcon = reader.OptionalString(root, "offenseIcon");
    pool->defenseIcon = reader.OptionalString(root, "defenseIcon");
    pool->utilityIcon = reader.OptionalString(root, "utilityIcon");
    const auto list = root.find("blessings");
    if (list == root.end() || !list->is_array()) {
        reader.Error("blessings", "must be a list");
        // The icons read so far are kept, with an empty blessing list.
        return pool;
    }
    std::set<std::string> ids;
    for (std::size_t i = 0; i < list->size(); ++i) {
        // The index goes into the error path, as in "blessings[2].modifier.type", and counts
        // dropped entries too, so it matches the position in the file.
        if (auto blessing =
                ReadBlessing((*list)[i], "blessings[" + std::to_string(i) + "]", reader, ids)) {
            pool->blessings.push_back(std::move(blessing));
        }
    }
    return pool;
}

std::shared_ptr<BlessingPoolDefinition> BlessingPoolLoader::Load(const std::string& path,
                                                                 std::vector<std::string>& errors) {
    const platform::ReadResult read = platform::ReadTextFile(path);
    if (!read.ok()) {
        errors.push_back(path + ": (file): " + (read.missing() ? "missing" : read.error));
        return nullptr;
    }
    return Parse(read.text, path, errors);
}

std::shared_ptr<BlessingPoolDefinition> BlessingPoolLoader::Shipped() {
    // One asset shared by every scene, as long as the asset folder stays the same.
    static std::shared_ptr<BlessingPoolDefinition> pool;
    static std::string loadedFrom;
    const std::string path = platform::Sprites::Root() + "/blessings/blessings.json";
    // Calls with an unchanged path get the same object, pick counters included. A new sprite root
    // replaces it, while holders of the old pool keep theirs through the shared pointer.
    if (!pool || loadedFrom != path) {
        std::vector<std::string> errors;
        auto loaded = Load(path, errors);
        for (const std::string& error : errors) {
            platform::Logger::LogError(error);
        }
        // A failed load becomes an empty pool, so callers get no null, and the file is not read
        // and logged again on every call.
        pool = loaded ? loaded : std::make_shared<BlessingPoolDefinition>();
        loadedFrom = path;
    }
    return pool;
}

}  // namespace progression
