/*
 * Turns the catalogue's JSON text into an ItemDatabase and gathers the problems found on the way.
 * Load reads the file and hands its text to Parse, which walks the categories before the items,
 * because an item finds its category by name among those already read. A Reader carries the file
 * name and the error and warning lists through the walk; its field methods report a bad value and
 * return a fallback, so one pass can collect many problems. Parse gives out a database only if the
 * error list has not grown since it began.
 */
#include "economy/item_catalog_loader.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "core/record_reader.h"
#include "platform/log.h"
#include "stats/stat_names.h"

namespace economy {
namespace {

using Json = nlohmann::ordered_json;

// Holds the file name as a view and the lists by reference or pointer, so all of them must outlive
// it. Parse keeps it as a local for the length of one call.
class Reader {
public:
    Reader(std::string_view file, std::vector<std::string>& errors,
           std::vector<std::string>* warnings)
        : file_(file), errors_(errors), warnings_(warnings) {}

    // For a file given as items.json, a negative cost in the fourth item reads "items.json:
    // items[3].cost: must be a whole number from 0". The added entry is also what makes Parse fail
    // in the end.
    void Error(const std::string& field, const std::string& reason) {
        errors_.push_back(std::string(file_) + ": " + field + ": " + reason);
    }

    // Has the same shape as an error but stays out of errors_, whose size decides whether the
    // catalogue loads.
    void Warning(const std::string& field, const std::string& reason) {
        std::string text = std::string(file_) + ": " + field + ": " + reason;
        if (warnings_ != nullptr) {
            warnings_->push_back(std::move(text));
        } else {
            platform::Logger::LogWarning("[Items] " + text);
        }
    }

    // An absent field is an error only when `required`, while a value of another type is an error
    // in either case. An empty string passes, so a caller that needs text has to test for it, as
    // Parse does for ids.
    std::string String(const Json& object, const char* key, const std::string& at, bool required,
                       std::string fallback = "") {
        const auto it = object.find(key);
        if (it == object.end()) {
            if (required) {
                Error(at + "." + key, "missing");
            }
            return fallback;
        }
        if (!it->is_string()) {
            Error(at + "." + key, "must be a string");
            return fallback;
        }
        return it->get<std::string>();
    }

    // An absent field gives the fallback silently. With a minimum of 0, -5 is too small, 2.5 is
    // not an integer and 3000000000 exceeds 2147483647; each is reported and replaced by the
    // fallback. The limits are tested in 64 bits, before the value is narrowed.
    std::int32_t Int(const Json& object, const char* key, const std::string& at,
                     std::int32_t fallback, std::int32_t minimum) {
        const auto it = object.find(key);
        if (it == object.end()) {
            return fallback;
        }
        if (!it->is_number_integer() || it->get<std::int64_t>() < minimum ||
            it->get<std::int64_t>() > std::numeric_limits<std::int32_t>::max()) {
            Error(at + "." + key, "must be a whole number from " + std::to_string(minimum));
            return fallback;
        }
        return static_cast<std::int32_t>(it->get<std::int64_t>());
    }

    // Takes only the JSON literals true and false; 1 or "true" is an error and is not converted.
    bool Bool(const Json& object, const char* key, const std::string& at, bool fallback) {
        const auto it = object.find(key);
        if (it == object.end()) {
            return fallback;
        }
        if (!it->is_boolean()) {
            Error(at + "." + key, "must be true or false");
            return fallback;
        }
        return it->get<bool>();
    }

    // A misspelt field would silently take its default: every field must be one we read.
    void RejectUnknown(const Json& object, const std::string& at,
                       std::initializer_list<std::string_view> known) {
        for (const auto& [key, value] : object.items()) {
            if (std::find(known.begin(), known.end(), key) == known.end()) {
                // At the root `at` is empty and the key stands alone; otherwise a dot would lead
                // the path.
                Error(at.empty() ? key : at + "." + key, "unknown field");
            }
        }
    }

private:
    std::string_view file_;
    std::vector<std::string>& errors_;
    std::vector<std::string>* warnings_;
};

// Looks at all three fields before giving up, so an entry with several faults reports them in one
// pass. A null result tells Parse to leave the modifier out.
std::shared_ptr<const stats::StatModifier> ReadModifier(Reader& reader, const Json& entry,
                                                        const std::string& at) {
    if (!entry.is_object()) {
        reader.Error(at, "must be an object");
        return nullptr;
    }
    reader.RejectUnknown(entry, at, {"affectedStat", "type", "value"});
    const std::string stat = reader.String(entry, "affectedStat", at, true);
    bool known = false;
    for (std::string_view name : stats::StatNames::all) {
        known = known || name == stat;
    }
    // A typo in one stat name must not take the whole shop away: only this modifier goes.
    const bool unknownStat = !stat.empty() && !known;
    if (unknownStat) {
        reader.Warning(at + ".affectedStat", "unknown stat '" + stat + "'; modifier skipped");
    }
    const std::string typeName = reader.String(entry, "type", at, true);
    const auto type = stats::ModifierTypeFromName(typeName);
    if (!typeName.empty() && !type) {
        reader.Error(at + ".type", "must be Flat, Additive or Multiplicative");
    }
    // 1e39 is a valid double but lies above a float's maximum of about 3.4e38, so it is refused
    // here; taking the absolute value refuses -1e39 too.
    const auto value = entry.find("value");
    // A value beyond a float's range would become infinite and poison the stat it touches.
    if (value == entry.end() || !value->is_number() ||
        !(std::fabs(value->get<double>()) <= std::numeric_limits<float>::max())) {
        reader.Error(at + ".value", "must be a number");
        return nullptr;
    }
    // The unknown stat takes effect only now, after type and value were checked: a modifier that
    // would be skipped still fails the catalogue if its value is bad.
    if (!type || unknownStat) {
        return nullptr;
    }
    return std::make_shared<stats::StatModifier>(value->get<float>(), stat, *type);
}

}  // namespace

// Carries on past a bad entry to report the rest. It leaves early only when the root is not an
// object or there is no item list to walk.
std::optional<ItemDatabase> ItemCatalogLoader::Parse(std::string_view text, std::string_view file,
                                                     std::vector<std::string>& errors,
                                                     std::vector<std::string>* warnings) {
    // The caller's list may already hold errors from elsewhere. If it arrives with 2 entries and
    // still has 2 at the end, this text is accepted; a test for an empty list would refuse it.
    const std::size_t errorsBefore = errors.size();
    Reader reader(file, errors, warnings);
    // With exceptions off, malformed text yields a discarded value instead of a throw, which the
    // check below turns into an ordinary error.
    const Json root = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded() || !root.is_object()) {
        reader.Error("(file)", "not a JSON object");
        return std::nullopt;
    }

    reader.RejectUnknown(root, "", {"categories", "items"});
    ItemDatabase database;
    std::set<std::string, std::less<>> itemIds;
    std::map<std::string, std::shared_ptr<const ItemCategory>, std::less<>> categories;
    const auto categoryList = root.find("categories");
    if (categoryList == root.end() || !categoryList->is_array()) {
        // No return here: the items are still checked, although their category names are then
        // reported as unknown because the map is empty.
        reader.Error("categories", "must be a list");
    } else {
        for (std::size_t i = 0; i < categoryList->size(); ++i) {
            const Json& entry = (*categoryList)[i];
            const std::string at = "categories[" + std::to_string(i) + "]";
            if (!entry.is_object()) {
                reader.Error(at, "must be an object");
                continue;
            }
            reader.RejectUnknown(entry, at, {"name", "order"});
            auto category = std::make_shared<ItemCategory>();
            category->name = reader.String(entry, "name", at, true);
            // A negative order is allowed, to sort a section before those that leave the field out
            // and get 0.
            category->order = reader.Int(entry, "order", at, 0, std::numeric_limits<int>::min());
            if (categories.contains(category->name)) {
                reader.Error(at + ".name", "used twice: '" + category->name + "'");
                continue;
            }
            // The map serves the search by name from the items, the list keeps the file's order,
            // and both share one object.
            categories[category->name] = category;
            database.categories.push_back(category);
        }
    }

    const auto itemList = root.find("items");
    if (itemList == root.end() || !itemList->is_array()) {
        reader.Error("items", "must be a list");
        return std::nullopt;
    }
    for (std::size_t i = 0; i < itemList->size(); ++i) {
        const Json& entry = (*itemList)[i];
        const std::string at = "items[" + std::to_string(i) + "]";
        if (!entry.is_object()) {
            reader.Error(at, "must be an object");
            continue;
        }
        reader.RejectUnknown(entry, at,
                             {"id", "name", "category", "sprite", "description", "currency", "cost",
                              "isConsumable", "isHidden", "quantity", "modifiers", "abilities"});
        auto item = std::make_shared<Item>();
        item->SetId(reader.String(entry, "id", at, true));
        // A missing id is reported twice, as "missing" by String and again here. For the others,
        // `insert` tests and records the id in one step: its `second` is false when the set
        // already held it.
        if (item->Id().empty()) {
            reader.Error(at + ".id", "must not be empty");
        } else if (!itemIds.insert(item->Id()).second) {
            // The lookup would hide the second one: the shop would sell an item nobody can own.
            reader.Error(at + ".id", "used twice: '" + item->Id() + "'");
        }
        item->name = reader.String(entry, "name", at, true);
        const std::string categoryName = reader.String(entry, "category", at, true);
        if (const auto found = categories.find(categoryName); found != categories.end()) {
            item->category = found->second;
        } else if (!categoryName.empty()) {
            reader.Error(at + ".category", "unknown category '" + categoryName + "'");
        }
        item->sprite = reader.String(entry, "sprite", at, false);
        item->description = reader.String(entry, "description", at, false);
        const std::string currencyName = reader.String(entry, "currency", at, true);
        if (const auto currency = CurrencyFromName(currencyName)) {
            item->currency = *currency;
        } else if (!currencyName.empty()) {
            reader.Error(at + ".currency", "must be Coin or Gem");
        }
        // The fallback and the minimum are both 0, so an item without a cost is free and a
        // negative cost is an error.
        item->cost = reader.Int(entry, "cost", at, 0, 0);
        item->isConsumable = reader.Bool(entry, "isConsumable", at, false);
        item->isHidden = reader.Bool(entry, "isHidden", at, false);
        item->quantity = reader.Int(entry, "quantity", at, 1, 0);
        if (const auto modifiers = entry.find("modifiers"); modifiers != entry.end()) {
            if (!modifiers->is_array()) {
                reader.Error(at + ".modifiers", "must be a list");
            } else {
                for (std::size_t m = 0; m < modifiers->size(); ++m) {
                    // Skipped modifiers are not stored, so the list holds no null pointers and the
                    // rest keep their file order.
                    if (auto modifier =
                            ReadModifier(reader, (*modifiers)[m],
                                         at + ".modifiers[" + std::to_string(m) + "]")) {
                        item->modifiers.push_back(std::move(modifier));
                    }
                }
            }
        }
        if (const auto abilities = entry.find("abilities"); abilities != entry.end()) {
            if (!abilities->is_array()) {
                reader.Error(at + ".abilities", "must be a list of ability ids");
            } else {
                for (const Json& ability : *abilities) {
                    // Only the type is checked; an id that names no ability passes. Each element
                    // of another type adds its own error, without an index.
                    if (ability.is_string()) {
                        item->abilities.push_back(ability.get<std::string>());
                    } else {
                        reader.Error(at + ".abilities", "must be a list of ability ids");
                    }
                }
            }
        }
        database.items.push_back(std::move(item));
    }
    // Warnings do not count here, so a catalogue with skipped modifiers still passes.
    if (errors.size() != errorsBefore) {
        return std::nullopt;
    }
    // Comes after the last item is added: once the lookup has entries it is not built again, and
    // later items would not be found by id.
    database.Initialize();
    return database;
}

// Adds no error of its own when the read fails, as ReadFile is given the list. `path` also becomes
// the file name in Parse's messages.
std::optional<ItemDatabase> ItemCatalogLoader::Load(const std::string& path,
                                                    std::vector<std::string>& errors,
                                                    std::vector<std::string>* warnings) {
    const std::optional<std::string> text = core::RecordReader::ReadFile(path, errors);
    if (!text) {
        return std::nullopt;
    }
    return Parse(*text, path, errors, warnings);
}

}  // namespace economy
