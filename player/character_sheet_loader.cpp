/*
 * Turns JSON text into character sheets, checking each field on the way. `Load` reads the file and
 * hands its text to `Parse`, which goes through the list entry by entry and adds a message for
 * each problem instead of stopping at the first. Only when the whole pass added no message does
 * the caller get the sheets.
 */
#include "player/character_sheet_loader.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

#include "core/record_reader.h"

namespace player {

std::optional<std::vector<std::shared_ptr<const CharacterSheet>>> CharacterSheetLoader::Parse(
    std::string_view text, std::string_view file, std::vector<std::string>& errors) {
    using Json = nlohmann::ordered_json;
    // The caller's list may already hold messages from elsewhere; comparing counts at the end
    // keeps those from failing this text.
    const std::size_t errorsBefore = errors.size();
    auto error = [&](const std::string& field, const std::string& reason) {
        errors.push_back(std::string(file) + ": " + field + ": " + reason);
    };
    // With exceptions off, malformed text gives a discarded value, which is not an object and so
    // ends in the "must be a list" error below.
    const Json root = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    const auto list = root.is_object() ? root.find("characters") : root.end();
    // The object test comes first, so `list` is dereferenced only when it points at a real member.
    if (!root.is_object() || list == root.end() || !list->is_array()) {
        error("characters", "must be a list");
        return std::nullopt;
    }
    std::vector<std::shared_ptr<const CharacterSheet>> sheets;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Json& entry = (*list)[i];
        const std::string at = "characters[" + std::to_string(i) + "]";
        if (!entry.is_object()) {
            error(at, "must be an object");
            // Goes on to the next entry so that one pass reports the problems of them all.
            continue;
        }
        // A misspelt field would silently take its default.
        static constexpr std::string_view kFields[] = {
            "name",          "description",   "sprite",      "playableClass", "maxHealth",
            "movementSpeed", "attackRate",    "attackRange", "attackDamage",  "critChance",
            "critDamage",    "evasionChance", "abilities"};
        for (const auto& [key, value] : entry.items()) {
            if (std::find(std::begin(kFields), std::end(kFields), key) == std::end(kFields)) {
                error(at + "." + key, "unknown field");
            }
        }
        auto sheet = std::make_shared<CharacterSheet>();
        // Copies a string field into `out`. A missing or mistyped one leaves `out` as it was, and
        // only a required field is reported when missing.
        auto text = [&](const char* key, std::string& out, bool required) {
            const auto it = entry.find(key);
            if (it == entry.end()) {
                if (required) {
                    error(at + "." + key, "missing");
                }
            } else if (!it->is_string()) {
                error(at + "." + key, "must be a string");
            } else {
                out = it->get<std::string>();
            }
        };
        text("name", sheet->name, true);
        text("description", sheet->description, false);
        text("sprite", sheet->sprite, false);
        std::string className;
        text("playableClass", className, true);
        if (const auto c = PlayableClassFromName(className)) {
            sheet->playableClass = *c;
        } else if (!className.empty()) {
            // A missing or mistyped class leaves `className` empty and was already reported by
            // `text`, so it gets no second message here.
            error(at + ".playableClass", "must be Squirrel, Panther or Goat");
        }
        // Pairs each key with the address of its field, so one loop can check and store them all.
        const std::pair<const char*, float*> numbers[] = {
            {"maxHealth", &sheet->maxHealth},       {"movementSpeed", &sheet->movementSpeed},
            {"attackRate", &sheet->attackRate},     {"attackRange", &sheet->attackRange},
            {"attackDamage", &sheet->attackDamage}, {"critChance", &sheet->critChance},
            {"critDamage", &sheet->critDamage},     {"evasionChance", &sheet->evasionChance},
        };
        for (const auto& [key, field] : numbers) {
            const auto it = entry.find(key);
            if (it == entry.end()) {
                // An absent number keeps the sheet's default, such as 2 for "critChance".
                continue;
            }
            // Checked as the float it is kept in: 1e300 is finite only as a double.
            if (!it->is_number() ||
                !(std::fabs(it->get<double>()) <= std::numeric_limits<float>::max())) {
                error(at + "." + key, "must be a number");
                continue;
            }
            *field = it->get<float>();
        }
        // Values the run cannot work with: no hearts, no jump, no strike, chances past 100 %.
        const auto atLeast = [&](const char* key, float value, float minimum, bool inclusive) {
            // With `inclusive` the minimum itself is allowed: a "maxHealth" of 1 passes and 0.5 is
            // reported as "must be at least 1". Without it the minimum fails too: a
            // "movementSpeed" of 0 is reported as "must be above 0".
            if (inclusive ? value < minimum : value <= minimum) {
                error(at + "." + key, std::string("must be ") +
                                          (inclusive ? "at least " : "above ") +
                                          std::to_string(static_cast<int>(minimum)));
            }
        };
        atLeast("maxHealth", sheet->maxHealth, 1.0f, true);
        atLeast("movementSpeed", sheet->movementSpeed, 0.0f, false);
        atLeast("attackRate", sheet->attackRate, 0.0f, false);
        atLeast("attackRange", sheet->attackRange, 0.0f, true);
        atLeast("attackDamage", sheet->attackDamage, 0.0f, true);
        // No upper limit, as this is extra damage in percent and may exceed 100.
        atLeast("critDamage", sheet->critDamage, 0.0f, true);
        // Both ends are allowed: 100 passes, 100.5 is reported.
        for (const auto& [key, value] : {std::pair{"critChance", sheet->critChance},
                                         std::pair{"evasionChance", sheet->evasionChance}}) {
            if (value < 0.0f || value > 100.0f) {
                error(at + "." + key, "must be a percentage from 0 to 100");
            }
        }
        if (const auto abilities = entry.find("abilities"); abilities != entry.end()) {
            if (!abilities->is_array()) {
                error(at + ".abilities", "must be a list of ability ids");
            } else {
                for (const Json& ability : *abilities) {
                    if (ability.is_string()) {
                        sheet->abilities.push_back(ability.get<std::string>());
                    } else {
                        error(at + ".abilities", "must be a list of ability ids");
                    }
                }
            }
        }
        // A sheet with problems is added as well; the count check after the loop then drops the
        // whole list.
        sheets.push_back(std::move(sheet));
    }
    if (errors.size() != errorsBefore) {
        return std::nullopt;
    }
    return sheets;
}

std::optional<std::vector<std::shared_ptr<const CharacterSheet>>> CharacterSheetLoader::Load(
    const std::string& path, std::vector<std::string>& errors) {
    const std::optional<std::string> text = core::RecordReader::ReadFile(path, errors);
    if (!text) {
        return std::nullopt;
    }
    // The path doubles as the file name that starts each message.
    return Parse(*text, path, errors);
}

}  // namespace player
