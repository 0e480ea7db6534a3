/*
 * Turns the loaders of the game's data files into named start-up checks, each taking an asset root
 * and returning a report of errors and warnings. Order matters: the sprite check refills the
 * shared sprite cache that the item and character checks query, and the hazard check relies on the
 * biomes loaded before it. Sprites, biomes, hazards and sounds load into state that outlives the
 * check, while the item, character and ability checks drop their records once the report is made.
 */
#include "scenes/startup_asset_checks.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "abilities/ability_loader.h"
#include "economy/item_catalog_loader.h"
#include "hazards/hazard_content.h"
#include "onboarding/tutorial_steps_loader.h"
#include "platform/sprites.h"
#include "player/character_sheet_loader.h"
#include "progression/blessing_pool_loader.h"
#include "world/world_content.h"

namespace scenes {
namespace {

using core::AssetCheck;
using core::AssetReport;

AssetReport CheckSprites(const std::string& root) {
    // Read from disk afresh even when the root is unchanged: the check is of the files as they
    // are now. Runs before anything holds a sprite.
    platform::Sprites::SetRoot(root);
    platform::Sprites::Clear();
    AssetReport report;
    for (const platform::SpriteError& error : platform::Sprites::LoadAll()) {
        report.errors.push_back(AssetCheck::Format(
            error.file, error.line > 0 ? "line " + std::to_string(error.line) : "", error.reason));
    }
    return report;
}

// Resets before loading, so the errors reported belong to this root's files and not to content
// loaded earlier.
AssetReport CheckBiomes(const std::string& root) {
    world::WorldContent::Reset();
    AssetReport report;
    report.errors = world::WorldContent::Load(root + "/biomes").errors;
    return report;
}

// After the biomes: every biome the world lists needs its enemies.
AssetReport CheckHazards(const std::string& root) {
    hazards::HazardContent::Reset();
    AssetReport report;
    // Takes the asset root itself, unlike the biome loader, which is given its own folder.
    report.errors = hazards::HazardContent::Load(root).errors;
    return report;
}

// The loader writes its errors straight into the report, and whatever it returns is dropped.
AssetReport CheckBlessings(const std::string& root) {
    AssetReport report;
    progression::BlessingPoolLoader::Load(root + "/blessings/blessings.json", report.errors);
    return report;
}

// An empty name counts as known, so a record without a sprite name is accepted. Other names are
// looked up among the loaded sprites, so CheckSprites has to run first.
bool SpriteKnown(const std::string& name) {
    return name.empty() || platform::Sprites::Load(name) != nullptr;
}

AssetReport CheckItems(const std::string& root) {
    const std::string file = root + "/items/items.json";
    AssetReport report;
    auto loaded = economy::ItemCatalogLoader::Load(file, report.errors, &report.warnings);
    // Without a catalog there are no items to go through; the report already carries what the
    // loader wrote.
    if (!loaded) {
        return report;
    }
    for (std::size_t i = 0; i < loaded->items.size(); ++i) {
        const economy::Item& item = *loaded->items[i];
        if (!SpriteKnown(item.sprite)) {
            report.errors.push_back(AssetCheck::Format(file,
                                                       "items[" + std::to_string(i) + "].sprite",
                                                       "no sprite named '" + item.sprite + "'"));
        }
    }
    return report;
}

// Adds three rules to the loader's own errors: a named sprite must exist, no class may have two
// sheets, and none of the playable classes below may be missing.
AssetReport CheckCharacters(const std::string& root) {
    const std::string file = root + "/characters/characters.json";
    AssetReport report;
    auto loaded = player::CharacterSheetLoader::Load(file, report.errors);
    if (!loaded) {
        return report;
    }
    std::set<player::PlayableClass> classes;
    for (std::size_t i = 0; i < loaded->size(); ++i) {
        const player::CharacterSheet& sheet = *(*loaded)[i];
        const std::string at = "characters[" + std::to_string(i) + "]";
        if (!SpriteKnown(sheet.sprite)) {
            report.errors.push_back(
                AssetCheck::Format(file, at + ".sprite", "no sprite named '" + sheet.sprite + "'"));
        }
        // The insert yields false for a class already in the set, so the later sheet gets the
        // error: with Goat at 0 and 2, it is characters[2].playableClass. The loop carries on, so
        // one run can list several problems.
        if (!classes.insert(sheet.playableClass).second) {
            report.errors.push_back(AssetCheck::Format(
                file, at + ".playableClass",
                "a second sheet for " + std::string(player::ToString(sheet.playableClass))));
        }
    }
    // The picker offers all three and a saved choice may name any of them.
    for (player::PlayableClass wanted :
         {player::PlayableClass::Squirrel, player::PlayableClass::Panther,
          player::PlayableClass::Goat}) {
        if (!classes.contains(wanted)) {
            report.errors.push_back(AssetCheck::Format(
                file, "characters", "no sheet for " + std::string(player::ToString(wanted))));
        }
    }
    return report;
}

// After the items and characters: every ability they name must have a record.
AssetReport CheckAbilities(const std::string& root) {
    AssetReport report;
    const abilities::AbilityCatalog catalog =
        abilities::AbilityLoader::Load(root + "/abilities", report.errors);
    // Points at the exact entry: an unknown third id on the second item is reported as
    // items[1].abilities[2].
    const auto checkIds = [&](const std::string& file, const std::string& at,
                              const std::vector<std::string>& ids) {
        for (std::size_t i = 0; i < ids.size(); ++i) {
            if (catalog.Find(ids[i]) == nullptr) {
                report.errors.push_back(
                    AssetCheck::Format(file, at + ".abilities[" + std::to_string(i) + "]",
                                       "no valid ability record with the id '" + ids[i] + "'"));
            }
        }
    };
    // CheckItems and CheckCharacters report what is wrong with these files themselves, so messages
    // from this second load are collected here and dropped rather than listed twice. A file that
    // does not load is skipped for the same reason.
    std::vector<std::string> ignored;
    const std::string itemsFile = root + "/items/items.json";
    if (auto items = economy::ItemCatalogLoader::Load(itemsFile, ignored, &ignored)) {
        for (std::size_t i = 0; i < items->items.size(); ++i) {
            checkIds(itemsFile, "items[" + std::to_string(i) + "]", items->items[i]->abilities);
        }
    }
    const std::string sheetsFile = root + "/characters/characters.json";
    if (auto sheets = player::CharacterSheetLoader::Load(sheetsFile, ignored)) {
        for (std::size_t i = 0; i < sheets->size(); ++i) {
            checkIds(sheetsFile, "characters[" + std::to_string(i) + "]", (*sheets)[i]->abilities);
        }
    }
    return report;
}

}  // namespace

// Registers the checks without running them; the loading happens when the returned object is run.
// That is why the reference to audio held by the sounds check must stay valid after this function
// returns.
core::AssetCheck StartupAssetChecks(audio::GameAudio& audio) {
    AssetCheck checks;
    checks.Add("sprites", CheckSprites);
    // Synthesizing every clip is the only full check of a sound record; the game keeps them.
    checks.Add("sounds", [&audio](const std::string& root) {
        return AssetReport{.errors = audio.Load(root), .warnings = {}};
    });
    checks.Add("biomes", CheckBiomes);
    checks.Add("hazards", CheckHazards);
    // Items and characters come after the sprites, whose cache they query, and before the
    // abilities, which leave these files' own errors to them.
    checks.Add("items", CheckItems);
    checks.Add("characters", CheckCharacters);
    checks.Add("abilities", CheckAbilities);
    checks.Add("blessings", CheckBlessings);
    checks.Add("tutorial", [](const std::string& root) {
        AssetReport report;
        onboarding::TutorialStepsLoader::Load(root + "/tutorial/steps.json", report.errors,
                                              &report.warnings);
        return report;
    });
    return checks;
}

}  // namespace scenes
