/*
 * Keeps the run's set of active abilities in step with the player's stats. `Awake` subscribes to
 * the stats event and `Start` catches up if that event has already passed; both paths end in
 * `ActivateAll`, which gathers ids from the scene, the equipment and the character and sends each
 * through `AddAbility`. The list owns the abilities, and its order is the activation order that
 * `RemoveAll` undoes from the back.
 */
#include "abilities/ability_manager.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "economy/inventory_manager.h"
#include "economy/item.h"
#include "platform/log.h"
#include "platform/state_report.h"
#include "player/character_sheet.h"
#include "player/player.h"
#include "player/stat_manager.h"

namespace abilities {

void AbilityManager::Awake() {
    // Subscribed on creation, before any Start: the player builds the stats at its own start.
    if (player::StatManager* stats = player::StatManager::Instance()) {
        statsInitialized_ =
            stats->StatsInitialized.Subscribe(*this, &AbilityManager::OnStatsInitialized);
    }
    // The callback captures `this`, so its id is kept for `OnDestroy` to remove it before the
    // manager goes.
    stateReportId_ = platform::StateReport::Add([this](nlohmann::ordered_json& state) {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const auto& ability : abilities_) {
            list.push_back({{"id", ability->id}, {"kind", std::string(ToString(ability->kind()))}});
        }
        state["abilities"] = std::move(list);
    });
}

void AbilityManager::Start() {
    player::StatManager* stats = player::StatManager::Instance();
    if (stats == nullptr) {
        return;
    }
    // Covers a stat manager that did not exist yet at `Awake`; an existing subscription is kept
    // rather than doubled.
    if (!statsInitialized_.active()) {
        statsInitialized_ =
            stats->StatsInitialized.Subscribe(*this, &AbilityManager::OnStatsInitialized);
    }
    // The stats were built before this manager started: catch up.
    if (stats->initialized() && !activated_) {
        ActivateAll();
    }
}

void AbilityManager::OnDestroy() {
    // Dropped first, so a stats event can't refill the list while it is being emptied.
    statsInitialized_.Reset();
    RemoveAll();
    platform::StateReport::Remove(stateReportId_);
    stateReportId_ = -1;
}

void AbilityManager::OnStatsInitialized() {
    // Rebuilt stats dropped whatever the abilities had added to them: start the set over.
    RemoveAll();
    ActivateAll();
}

void AbilityManager::ActivateAll() {
    // Tells `Start` that the event has already done the work, so the set isn't added twice with a
    // warning for each id.
    activated_ = true;
    AddAll(sceneAbilities);
    if (const economy::InventoryManager* inventory = economy::InventoryManager::Instance()) {
        if (const economy::Item* weapon = inventory->GetEquippedWeaponItem()) {
            AddAll(weapon->abilities);
        }
        if (const economy::Item* utility = inventory->GetEquippedUtilityItem()) {
            AddAll(utility->abilities);
        }
    }
    if (const player::Player* owner = player::Player::Instance()) {
        if (const player::CharacterSheet* sheet = owner->characterSheet()) {
            AddAll(sheet->abilities);
        }
    }
}

void AbilityManager::AddAll(const std::vector<std::string>& ids) {
    for (const std::string& id : ids) {
        AddAbility(id);
    }
}

bool AbilityManager::AddAbility(std::string_view id) {
    player::Player* owner = player::Player::Instance();
    if (owner == nullptr) {
        return false;
    }
    // Matches by id and not by kind, so two records of one kind with different ids can be active
    // together.
    const auto same = std::find_if(abilities_.begin(), abilities_.end(),
                                   [id](const auto& ability) { return ability->id == id; });
    if (same != abilities_.end()) {
        platform::Logger::LogWarning((*same)->modifierName + " ability is already added.");
        return false;
    }
    // A missing catalog ends in the same warning as an unknown id.
    std::unique_ptr<Ability> ability = catalog ? catalog->Create(id) : nullptr;
    if (!ability) {
        platform::Logger::LogWarning("No ability with the id '" + std::string(id) + "'.");
        return false;
    }
    // Stored before it is initialized, so the list already holds it while `OnActivate` runs. The
    // reference is to the ability itself, not to the vector's slot, and stays valid if the vector
    // grows.
    Ability& added = *abilities_.emplace_back(std::move(ability));
    added.Initialize(*owner);
    platform::Logger::Log(added.modifierName + " ability added and initialized.");
    return true;
}

bool AbilityManager::RemoveAbility(std::string_view id) {
    const auto found = std::find_if(abilities_.begin(), abilities_.end(),
                                    [id](const auto& ability) { return ability->id == id; });
    if (found == abilities_.end()) {
        return false;
    }
    // Taken out of the list before it is switched off, so code run by `Deactivate` no longer finds
    // it; the local pointer keeps it alive for the log line.
    std::unique_ptr<Ability> removed = std::move(*found);
    abilities_.erase(found);
    removed->Deactivate();
    platform::Logger::Log(removed->modifierName + " ability removed.");
    return true;
}

void AbilityManager::RemoveAll() {
    // Looks at the list afresh each round instead of holding an iterator across `Deactivate`.
    // Abilities added as A, B, C go as C, B, A.
    while (!abilities_.empty()) {
        std::unique_ptr<Ability> last = std::move(abilities_.back());
        abilities_.pop_back();
        last->Deactivate();
        platform::Logger::Log(last->modifierName + " ability removed.");
    }
}

}  // namespace abilities
