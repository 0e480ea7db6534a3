#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "abilities/ability.h"
#include "abilities/ability_catalog.h"
#include "platform/objects.h"
#include "platform/subscription.h"

namespace abilities {

/// The run's abilities, on the player's object. Once the run's stats exist it activates, in this
/// order, the abilities the scene lists, the equipped weapon's, the equipped utility's and the
/// selected character's, each a fresh copy of its record; an id met a second time is activated
/// once (with a warning). At the end of the scene it deactivates them, last first. Stats rebuilt
/// mid-run start the set over. Adds the "abilities" field to the state report.
class AbilityManager final : public platform::Component {
public:
    /// The records the ids name.
    std::shared_ptr<const AbilityCatalog> catalog;
    /// Ids of the abilities the scene itself grants, activated first.
    std::vector<std::string> sceneAbilities;

    /// Adds and activates a copy of the record `id`; false (with a warning) for an unknown id
    /// or one already active, or with no player.
    bool AddAbility(std::string_view id);
    /// Deactivates and removes the ability `id`; false when it is not active.
    bool RemoveAbility(std::string_view id);
    /// Deactivates every ability, last first, and empties the list.
    void RemoveAll();

    /// The active abilities, in the order they were activated.
    const std::vector<std::unique_ptr<Ability>>& abilities() const { return abilities_; }
    /// The first active ability of kind T, or nullptr.
    template <class T>
    T* GetAbility() const {
        for (const auto& ability : abilities_) {
            if (auto* found = dynamic_cast<T*>(ability.get())) {
                return found;
            }
        }
        return nullptr;
    }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnStatsInitialized();
    void ActivateAll();
    void AddAll(const std::vector<std::string>& ids);

    std::vector<std::unique_ptr<Ability>> abilities_;
    platform::Subscription statsInitialized_;
    bool activated_ = false;
    int stateReportId_ = -1;
};

}  // namespace abilities
