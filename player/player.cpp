/*
 * Ties the character's components together and starts the run's stats. Waking fills the handles
 * and initializes the parts; `Start` then picks a sheet and passes it to the stat manager, whose
 * notice makes `PlayerHealth` fill its health. The status queries ask the parts through their
 * handles and answer false when a part is missing.
 */
#include "player/player.h"

#include <string>

#include "core/game_manager.h"
#include "platform/log.h"
#include "platform/state_report.h"
#include "player/player_combat.h"
#include "player/player_health.h"
#include "player/player_locomotion.h"
#include "player/stat_manager.h"

namespace player {

// Gathers all handles before the first `Initialize`, because `PlayerCombat::Initialize` reads
// `Animator()` from this object straight away and would otherwise keep an empty handle.
void Player::OnSingletonAwake() {
    rb_ = platform::Handle(GetComponent<platform::Rigidbody2D>());
    animator_ = platform::Handle(GetComponent<platform::Animator>());
    combat_ = platform::Handle(GetComponent<PlayerCombat>());
    health_ = platform::Handle(GetComponent<PlayerHealth>());
    locomotion_ = platform::Handle(GetComponent<PlayerLocomotion>());
    if (PlayerCombat* combat = combat_.Get()) {
        combat->Initialize(*this);
    }
    if (PlayerHealth* health = health_.Get()) {
        health->Initialize(*this);
    }
    if (PlayerLocomotion* locomotion = locomotion_.Get()) {
        locomotion->Initialize(*this);
    }
}

void Player::Start() {
    // The saved number is cast without a range check. A value such as 7 matches none of the three
    // classes, so the lookup normally falls through to the default sheet and its warning names the
    // class "Unknown".
    const auto selected = static_cast<PlayableClass>(core::GameManager::Data().selectedCharacter);
    characterSheet_ = GetCharacterSheet(selected);
    if (!characterSheet_) {
        // A scene without any sheet still gets a playable character.
        characterSheet_ = std::make_shared<CharacterSheet>();
    }
    if (StatManager* stats = StatManager::Instance()) {
        stats->InitializeStats(*characterSheet_);
    } else {
        platform::Logger::LogError("[Player] No stat manager in the scene; stats use defaults.");
    }
}

void Player::Update() {
    OnUpdate.Trigger();
}

void Player::OnEnable() {
    // The callback captures `this`, so it must be removed in `OnDisable`; the stored id is what
    // identifies it there.
    stateReportId_ = platform::StateReport::Add([this](nlohmann::ordered_json& state) {
        const platform::Vec2 at = transform().position();
        const PlayerLocomotion* locomotion = locomotion_.Get();
        state["player"] = {{"x", at.x},
                           {"y", at.y},
                           {"jumping", locomotion != nullptr && locomotion->isJumping()}};
        // Without a health component both health fields are left out, not reported as 0.
        if (const PlayerHealth* health = health_.Get()) {
            state["health"] = health->currentHealth();
            state["maxHealth"] = health->maxHealth();
        }
        // The run's stats after the character sheet and the equipped items.
        if (StatManager* stats = StatManager::Instance();
            stats != nullptr && stats->initialized()) {
            // Created as an object, so an empty stat list is written as {} and not as null.
            nlohmann::ordered_json values = nlohmann::ordered_json::object();
            for (const auto& [name, stat] : stats->GetAllStats()) {
                values[name] = stat.GetValue();
            }
            state["stats"] = std::move(values);
        }
    });
}

void Player::OnDisable() {
    platform::StateReport::Remove(stateReportId_);
    // -1 marks that no report is registered.
    stateReportId_ = -1;
}

PlayerCombat* Player::Combat() const {
    return combat_.Get();
}

PlayerHealth* Player::Health() const {
    return health_.Get();
}

PlayerLocomotion* Player::Locomotion() const {
    return locomotion_.Get();
}

bool Player::IsHurt() const {
    const PlayerHealth* health = health_.Get();
    return health != nullptr && health->IsHurt();
}

bool Player::IsDead() const {
    const PlayerHealth* health = health_.Get();
    return health != nullptr && health->IsDead();
}

bool Player::IsGuarded() const {
    const PlayerCombat* combat = combat_.Get();
    return combat != nullptr && combat->IsGuarded;
}

bool Player::IsGrounded() const {
    const PlayerLocomotion* locomotion = locomotion_.Get();
    return locomotion != nullptr && locomotion->IsGrounded();
}

std::shared_ptr<const CharacterSheet> Player::GetCharacterSheet(PlayableClass playableClass) const {
    // Empty entries are skipped and the first match wins, so a second sheet for the same class is
    // never reached. The result can still be null when no default sheet is set, which `Start`
    // handles.
    for (const auto& sheet : characterSheets) {
        if (sheet && sheet->playableClass == playableClass) {
            return sheet;
        }
    }
    platform::Logger::LogWarning("No CharacterSheet found for PlayableClass: " +
                                 std::string(ToString(playableClass)) + ", returning the default!");
    return defaultCharacterSheet;
}

}  // namespace player
