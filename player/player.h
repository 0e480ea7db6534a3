#pragma once

#include <memory>
#include <vector>

#include "core/game_event.h"
#include "core/singleton.h"
#include "platform/animation.h"
#include "platform/objects.h"
#include "platform/physics.h"
#include "player/character_sheet.h"
#include "player/playable_class.h"

namespace player {

class PlayerCombat;
class PlayerHealth;
class PlayerLocomotion;

/// The player's character: finds its body, animator, combat, health and locomotion on its
/// object and hands each a reference to itself when it wakes; at start it picks the selected
/// character's sheet and builds the run's stats from it. Adds the "player", "health" and
/// "maxHealth" fields to the state report. A scene singleton.
class Player final : public core::Singleton<Player> {
public:
    /// Fallback when no sheet matches the selected class (scene data).
    std::shared_ptr<const CharacterSheet> defaultCharacterSheet;
    /// The available sheets (scene data).
    std::vector<std::shared_ptr<const CharacterSheet>> characterSheets;

    /// Raised once per frame while the player updates.
    core::GameEvent<> OnUpdate;

    /// The sheet in use this run (set at start).
    const CharacterSheet* characterSheet() const { return characterSheet_.get(); }
    platform::Rigidbody2D* Rb() const { return rb_.Get(); }
    platform::Animator* Animator() const { return animator_.Get(); }
    PlayerCombat* Combat() const;
    PlayerHealth* Health() const;
    PlayerLocomotion* Locomotion() const;

    bool IsHurt() const;
    bool IsDead() const;
    bool IsGuarded() const;
    /// On the ground and not jumping.
    bool IsGrounded() const;

    /// The first sheet of `playableClass`, or the default sheet with a warning.
    std::shared_ptr<const CharacterSheet> GetCharacterSheet(PlayableClass playableClass) const;

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    void OnSingletonAwake() override;

private:
    std::shared_ptr<const CharacterSheet> characterSheet_;
    platform::Handle<platform::Rigidbody2D> rb_;
    platform::Handle<platform::Animator> animator_;
    platform::Handle<PlayerCombat> combat_;
    platform::Handle<PlayerHealth> health_;
    platform::Handle<PlayerLocomotion> locomotion_;
    int stateReportId_ = -1;
};

}  // namespace player
