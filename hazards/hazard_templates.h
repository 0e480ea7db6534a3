#pragma once

#include <string>
#include <string_view>

namespace platform {
class GameObject;
}

namespace hazards {

struct EnemyRecord;

/// The object templates of the hazards and pickups, registered under the world's entity ids
/// ("enemy_melee", "enemy_ranged", "trap_spikes", "trap_bear", "trap_falling", "coin", "gem"),
/// plus the tombstone and one shot per biome. An enemy takes the look and numbers of the biome
/// being generated (`LD::biome`) when it is built.
class HazardTemplates {
public:
    HazardTemplates() = delete;

    static constexpr std::string_view kTombstone = "tombstone";

    /// Registers (or re-registers) every template from `HazardContent::Get()`. Call before the
    /// world registers its placeholders, so that these take the entity ids.
    static void Register();
    /// The template name of `biome`'s shot.
    static std::string ShotTemplate(std::string_view biome);

    /// Builds an enemy from `record` on `root`; `shotTemplate` names the shot of a ranged one.
    static void BuildEnemy(platform::GameObject& root, const EnemyRecord& record,
                           const std::string& shotTemplate);
};

}  // namespace hazards
