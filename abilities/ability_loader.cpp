/*
 * Turns a folder of JSON records into a catalog of tuned abilities. `Load` lists and sorts the
 * files, reads each and hands its text to `Parse`, which checks the shared fields and lets
 * `ReadKind` build the ability and fill in that kind's own fields. Problems go into the caller's
 * `errors` list without stopping the load: a faulty record or a repeated id is skipped and the
 * next file is tried. An unreadable folder ends the load early, with an empty catalog.
 */
#include "abilities/ability_loader.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <set>

#include "abilities/bubble_shield.h"
#include "abilities/coin_drop_on_kill.h"
#include "abilities/heal_on_crit.h"
#include "abilities/last_stand.h"
#include "abilities/magnetic_aura.h"
#include "abilities/rage_on_low_health.h"
#include "abilities/shot_on_attack.h"
#include "core/record_reader.h"

namespace abilities {
namespace {

using core::RecordReader;
using Json = RecordReader::Json;

// Ceiling for the numbers that have no natural maximum; negated, it is also the floor of the spawn
// offset.
constexpr double kHuge = 1.0e6;
constexpr std::int64_t kMaxCount = 100;

// Compares characters directly, so the locale plays no part: "bubble_shield" passes, "Bubble
// Shield" fails on its capitals and its space.
bool ValidId(const std::string& id) {
    return !id.empty() && std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

// Each case hands `CheckKeys` the kind's whole key list, the four shared keys included, then reads
// straight into a new object whose class defaults are already in place. Bad values are noted in
// `reader` rather than returned, so a non-null result is not yet proof of a valid record; `Parse`
// decides that. A new tunable field needs its key in the list as well as its read.
std::unique_ptr<Ability> ReadKind(AbilityKind kind, RecordReader& reader, const Json& record) {
    switch (kind) {
        case AbilityKind::BubbleShield: {
            reader.CheckKeys(record, "",
                             {"id", "kind", "modifierName", "description", "cooldown", "delay"});
            auto shield = std::make_unique<BubbleShield>();
            // Must be above 0 because `BubbleShield::Step` divides by it. The delay below may be
            // 0, in which case charging starts with the first step.
            reader.Positive(record, "", "cooldown", false, kHuge, shield->cooldown);
            reader.Number(record, "", "delay", false, 0.0, kHuge, shield->delay);
            return shield;
        }
        case AbilityKind::CoinDropOnKill: {
            reader.CheckKeys(record, "",
                             {"id", "kind", "modifierName", "description", "dropAmount",
                              "dropChance", "coinTemplate"});
            auto drop = std::make_unique<CoinDropOnKill>();
            reader.Int(record, "", "dropAmount", false, 0, kMaxCount, drop->dropAmount);
            reader.Number(record, "", "dropChance", false, 0.0, 1.0, drop->dropChance);
            reader.String(record, "", "coinTemplate", false, drop->coinTemplate);
            return drop;
        }
        case AbilityKind::HealOnCrit: {
            reader.CheckKeys(record, "",
                             {"id", "kind", "modifierName", "description", "healPercentage"});
            auto heal = std::make_unique<HealOnCrit>();
            reader.Number(record, "", "healPercentage", false, 0.0, kHuge, heal->healPercentage);
            return heal;
        }
        case AbilityKind::LastStand: {
            reader.CheckKeys(record, "",
                             {"id", "kind", "modifierName", "description", "healAmount"});
            auto stand = std::make_unique<LastStand>();
            reader.Int(record, "", "healAmount", false, 0, kMaxCount, stand->healAmount);
            return stand;
        }
        case AbilityKind::MagneticAura: {
            reader.CheckKeys(
                record, "",
                {"id", "kind", "modifierName", "description", "magnetRadius", "magnetSpeed"});
            auto magnet = std::make_unique<MagneticAura>();
            reader.Number(record, "", "magnetRadius", false, 0.0, kHuge, magnet->magnetRadius);
            reader.Number(record, "", "magnetSpeed", false, 0.0, kHuge, magnet->magnetSpeed);
            return magnet;
        }
        case AbilityKind::RageOnLowHealth: {
            reader.CheckKeys(record, "",
                             {"id", "kind", "modifierName", "description",
                              "damageIncreasePercentage", "lowHealthThreshold"});
            auto rage = std::make_unique<RageOnLowHealth>();
            reader.Number(record, "", "damageIncreasePercentage", false, 0.0, kHuge,
                          rage->damageIncreasePercentage);
            // Bounded at 100, unlike the chances of the other kinds, which run from 0 to 1.
            reader.Number(record, "", "lowHealthThreshold", false, 0.0, 100.0,
                          rage->lowHealthThreshold);
            return rage;
        }
        case AbilityKind::ShotOnAttack: {
            reader.CheckKeys(record, "",
                             {"id", "kind", "modifierName", "description", "procChance",
                              "spawnDelay", "spawnOffset", "projectileTemplate"});
            auto shot = std::make_unique<ShotOnAttack>();
            reader.Number(record, "", "procChance", false, 0.0, 1.0, shot->procChance);
            reader.Number(record, "", "spawnDelay", false, 0.0, kHuge, shot->spawnDelay);
            reader.String(record, "", "projectileTemplate", false, shot->projectileTemplate);
            // With no offset object the default offset stays. The "spawnOffset" path passed to the
            // reads below places their errors inside the nested object.
            if (const Json* offset = reader.Object(record, "", "spawnOffset", false)) {
                reader.CheckKeys(*offset, "spawnOffset", {"x", "y", "z"});
                // The depth is accepted and range-checked like x and y, then dropped, so an offset
                // written with three components still loads.
                float ignoredDepth = 0.0f;
                reader.Number(*offset, "spawnOffset", "x", false, -kHuge, kHuge,
                              shot->spawnOffset.x);
                reader.Number(*offset, "spawnOffset", "y", false, -kHuge, kHuge,
                              shot->spawnOffset.y);
                reader.Number(*offset, "spawnOffset", "z", false, -kHuge, kHuge, ignoredDepth);
            }
            return shot;
        }
    }
    // No listed kind gets here; `Parse` treats the null like any other failed record.
    return nullptr;
}

}  // namespace

// Reads the shared fields into locals first, since the object they belong to can't be built until
// the kind is known. Errors along the way don't end the parse unless the text is no record or the
// kind is unusable, so one call can report several problems.
std::unique_ptr<Ability> AbilityLoader::Parse(std::string_view file, std::string_view text,
                                              std::vector<std::string>& errors) {
    RecordReader reader(file, errors);
    const std::optional<Json> record = reader.Parse(text);
    if (!record) {
        return nullptr;
    }
    std::string id;
    reader.String(*record, "", "id", true, id);
    // Skipped for an empty id, as after a failed read, so a missing id doesn't also draw a format
    // error.
    if (!id.empty() && !ValidId(id)) {
        reader.Error("id", "must be lower-case letters, digits, '_' or '-'");
    }
    std::string kindName;
    reader.String(*record, "", "kind", true, kindName);
    const std::optional<AbilityKind> kind = AbilityKindFromString(kindName);
    if (!kindName.empty() && !kind) {
        reader.Error("kind", "unknown kind '" + kindName + "'");
    }
    // The id stands in for a missing display name, so a record "coin_rain" without one is logged
    // as "coin_rain".
    std::string modifierName = id;
    std::string description;
    reader.String(*record, "", "modifierName", false, modifierName);
    if (const auto found = record->find("description"); found != record->end()) {
        if (found->is_string()) {
            description = found->get<std::string>();
        } else {
            reader.Error("description", "must be a string");
        }
    }
    // Without a kind there is no key list to check against, so problems in the tunable fields show
    // up only once the kind is right.
    if (!kind) {
        return nullptr;
    }
    std::unique_ptr<Ability> ability = ReadKind(*kind, reader, *record);
    // Checked after the reads, so an error in a shared field also discards an ability that
    // `ReadKind` built without trouble.
    if (reader.errorCount() > 0 || !ability) {
        return nullptr;
    }
    ability->id = std::move(id);
    ability->modifierName = std::move(modifierName);
    ability->description = std::move(description);
    return ability;
}

AbilityCatalog AbilityLoader::Load(const std::string& folder, std::vector<std::string>& errors) {
    namespace fs = std::filesystem;
    AbilityCatalog catalog;
    std::error_code ec;
    std::vector<fs::path> files;
    // Given `ec`, a folder that can't be opened yields an end iterator instead of an exception:
    // the loop is skipped and the check below reports it.
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    if (ec) {
        errors.push_back(folder + ": (file): cannot read the folder (" + ec.message() + ")");
        return catalog;
    }
    // Directory order is unspecified. Sorting makes the outcome of a repeated id repeatable: if
    // a.json and b.json both use "x", a.json is kept and b.json reported.
    std::sort(files.begin(), files.end());
    std::map<std::string, std::string> seen;
    for (const fs::path& path : files) {
        const std::string file = path.string();
        const std::optional<std::string> text = RecordReader::ReadFile(file, errors);
        if (!text) {
            continue;
        }
        std::unique_ptr<Ability> ability = Parse(file, *text, errors);
        if (!ability) {
            continue;
        }
        // `emplace` leaves an existing entry alone, so `at` names the file that used the id first.
        // The check has to come before `Add`, which would replace the earlier record without a
        // word.
        if (const auto [at, added] = seen.emplace(ability->id, file); !added) {
            errors.push_back(file + ": id: '" + ability->id + "' is already used by " + at->second);
            continue;
        }
        catalog.Add(std::move(ability));
    }
    return catalog;
}

}  // namespace abilities
