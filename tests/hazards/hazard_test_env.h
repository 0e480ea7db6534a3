#pragma once

#include <memory>
#include <string>
#include <vector>

#include "audio/sound_probe.h"
#include "core/events.h"
#include "hazards/enemy.h"
#include "hazards/enemy_health.h"
#include "hazards/hazard_catalog.h"
#include "hazards/hazard_templates.h"
#include "platform/objects.h"
#include "player/player.h"
#include "player/player_combat.h"
#include "player/player_health.h"
#include "player/player_hooks.h"
#include "player/run_test_env.h"
#include "player/stat_manager.h"

namespace hazards::testing {

/// A run on a flat strip of 30 tiles with the player on the first, no troll, no bot unless asked
/// (the run registers the hazard templates) and no evasion, with probes on the hazards' sounds,
/// floating texts and the player's health and guard.
class HazardEnv {
public:
    struct FloatingText {
        std::string text;
        platform::Vec2 at;
        bool critical;
    };

    explicit HazardEnv(bool autoplay = false) {
        const scenes::RunObjects run =
            env.LoadRun({.tiles = scenes::RunTiles::None, .autoplay = autoplay, .intro = false});
        env.BuildStrip(std::vector<float>(30, 0.0f));
        env.Frames(30);
        // The tests stand still for long stretches, which the troll punishes.
        if (platform::GameObject* troll = run.troll.Get()) {
            platform::Destroy(*troll);
        }
        env.Frames(1);
        // No evasion rolls: a hit that lands, lands.
        player::StatManager::Instance()->InitializeStats({.evasionChance = 0.0f});
        sounds = std::make_unique<audio::testing::SoundProbe>(
            std::vector<std::string>{"EnemyDamage", "EnemyDeath", "EnemyShoot", "TrapSnap",
                                     "TrapCrumble", "PickupCoin", "PickupGem"});
        player::PlayerHooks::showFloatingText = [this](std::string_view text, platform::Vec2 at,
                                                       bool critical) {
            texts.push_back({std::string(text), at, critical});
        };
        core::Events::onBlock.Add(this, &blocks, [this] { ++blocks; });
    }
    ~HazardEnv() {
        core::Events::onBlock.Remove(this, &blocks);
        player::PlayerHooks::showFloatingText = nullptr;
    }
    HazardEnv(const HazardEnv&) = delete;
    HazardEnv& operator=(const HazardEnv&) = delete;

    player::Player& player() const { return *player::Player::Instance(); }
    player::PlayerHealth& health() const { return *player().Health(); }
    std::int32_t hearts() const { return health().currentHealth(); }
    void Guard(bool up) const { player().Combat()->IsGuarded = up; }
    /// Puts the character on the strip at `x` (standing on its surface).
    void PlacePlayer(float x) const { player().transform().SetPosition({x, 0.0f}); }

    /// A tile-like parent at `x` (for tombstones) holding an enemy built from `record`.
    Enemy& SpawnEnemy(const EnemyRecord& record, float x, const std::string& shot = "") {
        platform::GameObject& tile = platform::GameObject::Create("Tile at " + std::to_string(x));
        tile.transform().SetPosition({x, 0.0f});
        platform::GameObject* enemy = nullptr;
        {
            platform::BuildScope scope;
            enemy = &platform::GameObject::Create("Enemy", &tile.transform());
            HazardTemplates::BuildEnemy(*enemy, record, shot);
        }
        return *enemy->GetComponent<Enemy>();
    }

    /// Builds the template `name` at `position`, with no parent.
    platform::GameObject& Spawn(std::string_view name, platform::Vec2 position) {
        return *platform::Templates::Instantiate(name, position, nullptr);
    }

    player::testing::RunEnv env;
    std::unique_ptr<audio::testing::SoundProbe> sounds;
    std::vector<FloatingText> texts;
    int blocks = 0;
};

/// A melee enemy's record with round numbers and no tier table.
inline EnemyRecord MeleeRecord() {
    EnemyRecord record;
    record.entity = "enemy_melee";
    record.sprite = "enemy_jungle_melee";
    record.aggroRange = 2.0f;
    record.attackRange = 1.0f;
    record.attackRadius = 0.75f;
    record.attackDelay = 0.0f;
    record.startingHealth = 2;
    return record;
}

}  // namespace hazards::testing
