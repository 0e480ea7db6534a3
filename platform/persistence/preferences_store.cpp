/*
 * Keeps settings as one JSON object in memory, backed by a single file. Load fills the object and
 * decides through canSave_ whether Save may later replace the file, so it has to run before Save
 * if existing settings are to survive. Getters return the caller's default when a key is absent or
 * holds another type; setters and deletions touch only memory until Save is called.
 */
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/log.h"
#include "platform/persistence.h"
#include "platform/preferences.h"

namespace platform {

struct PreferencesStore::Values {
    // ordered_json keeps keys in insertion order, so a load and save does not reshuffle the file.
    nlohmann::ordered_json object = nlohmann::ordered_json::object();

    // The returned pointer is good only until the object is next changed.
    const nlohmann::ordered_json* Find(std::string_view key) const {
        auto found = object.find(std::string(key));
        return found == object.end() ? nullptr : &*found;
    }
};

PreferencesStore::PreferencesStore(std::string filePath)
    : filePath_(std::move(filePath)), values_(std::make_unique<Values>()) {}

// Defined where Values is complete, because unique_ptr needs the full type to delete it.
PreferencesStore::~PreferencesStore() = default;

PreferencesLoad PreferencesStore::Load() {
    // Both are reset first, so that a repeated Load that fails leaves defaults and not values from
    // the previous one.
    values_->object = nlohmann::ordered_json::object();
    canSave_ = true;
    ReadResult read = ReadTextFile(filePath_, kMaxDataFileBytes);
    if (read.missing()) {
        return PreferencesLoad::Missing;
    }
    if (read.status == ReadStatus::Unreadable) {
        // Nothing says the file is broken, only that it could not be read now.
        Logger::LogWarning("[Preferences] " + read.error +
                           "; using defaults without saving over it");
        canSave_ = false;
        return PreferencesLoad::Unreadable;
    }
    std::string problem;
    // A file above the size limit arrives here and is handled as broken, unlike one that could not
    // be read.
    if (!read.ok()) {
        problem = read.error;
    } else if (JsonNestedDeeperThan(read.text)) {
        problem = "it nests deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    } else {
        auto parsed = nlohmann::ordered_json::parse(read.text, nullptr, /*allow_exceptions=*/false);
        if (parsed.is_discarded()) {
            problem = "it is not valid JSON";
        } else if (!parsed.is_object()) {
            problem = "it does not hold a JSON object";
        } else {
            values_->object = std::move(parsed);
            return PreferencesLoad::Loaded;
        }
    }
    Logger::LogWarning("[Preferences] Could not load " + filePath_ + " (" + problem +
                       "); starting from defaults");
    // Keep the broken file for inspection, and so that the next Save cannot destroy it.
    if (MoveAside(filePath_).empty()) {
        // The broken file is still at filePath_, so saving stays blocked; once it has been moved
        // aside, saving is allowed again.
        canSave_ = false;
    }
    return PreferencesLoad::Corrupt;
}

bool PreferencesStore::Save() {
    if (!canSave_) {
        Logger::LogError("[Preferences] Not saving " + filePath_ +
                         ": the file there could not be read or kept aside");
        return false;
    }
    std::string text;
    try {
        // Replace invalid UTF-8 instead of throwing: a bad string must not lose every setting.
        text =
            values_->object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    } catch (const std::exception& error) {
        Logger::LogError(std::string("[Preferences] Could not encode preferences: ") +
                         error.what());
        return false;
    }
    FileResult written = WriteTextFileAtomic(filePath_, text);
    if (!written) {
        Logger::LogError("[Preferences] " + written.error);
        return false;
    }
    return true;
}

int PreferencesStore::GetInt(std::string_view key, int defaultValue) const {
    const nlohmann::ordered_json* value = values_->Find(key);
    if (value == nullptr) {
        return defaultValue;
    }
    constexpr auto low = std::numeric_limits<int>::min();
    constexpr auto high = std::numeric_limits<int>::max();
    // Must come before the next test, because is_number_integer() is true for unsigned values too.
    // There 18446744073709551615 would convert to -1 and pass the range check instead of giving
    // the default.
    if (value->is_number_unsigned()) {
        auto number = value->get<std::uint64_t>();
        return number <= static_cast<std::uint64_t>(high) ? static_cast<int>(number) : defaultValue;
    }
    if (value->is_number_integer()) {
        auto number = value->get<std::int64_t>();
        return number >= low && number <= high ? static_cast<int>(number) : defaultValue;
    }
    if (value->is_number_float()) {
        // "1.0" written by another tool still means 1.
        double number = value->get<double>();
        // 2.5 fails the floor test and 3e9 the range test, so both give the default. The range has
        // to be checked before the cast, which is undefined for values outside int.
        if (std::isfinite(number) && number == std::floor(number) && number >= low &&
            number <= high) {
            return static_cast<int>(number);
        }
    }
    return defaultValue;
}

void PreferencesStore::SetInt(std::string_view key, int value) {
    // Adds the key or replaces its value, whatever type that had.
    values_->object[std::string(key)] = value;
}

std::string PreferencesStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const nlohmann::ordered_json* value = values_->Find(key);
    if (value == nullptr || !value->is_string()) {
        return std::string(defaultValue);
    }
    return value->get<std::string>();
}

void PreferencesStore::SetString(std::string_view key, std::string_view value) {
    values_->object[std::string(key)] = std::string(value);
}

bool PreferencesStore::HasKey(std::string_view key) const {
    return values_->Find(key) != nullptr;
}

void PreferencesStore::DeleteKey(std::string_view key) {
    values_->object.erase(std::string(key));
}

void PreferencesStore::DeleteAll() {
    // canSave_ is left alone, so clearing the settings does not lift a block on saving.
    values_->object = nlohmann::ordered_json::object();
}

}  // namespace platform
