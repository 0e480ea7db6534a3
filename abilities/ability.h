#pragma once

#include <memory>
#include <string>

#include "abilities/ability_kind.h"
#include "platform/objects.h"
#include "player/player.h"

namespace player {
class PlayerHealth;
}  // namespace player

namespace abilities {

/// A passive effect a run grants the player. Built from its record for each run by the
/// ability manager; `Initialize` binds it to the run's player, forgets whatever an earlier run
/// left in it and switches it on; `Deactivate` switches it off. While on it listens to game
/// events or to the player's per-frame notification. Everything it touches is held by handle or
/// fetched when needed, so switching off after the player, its health or the stats are gone
/// skips what is missing.
class Ability {
public:
    /// The record's id ("bubble_shield").
    std::string id;
    /// Display name, used in the log messages.
    std::string modifierName;
    std::string description;

    virtual ~Ability() = default;

    virtual AbilityKind kind() const = 0;
    /// A copy with the same tunable fields and fresh run state.
    virtual std::unique_ptr<Ability> Clone() const = 0;

    /// Stores the player, resets the run state and activates.
    void Initialize(player::Player& player);
    void Deactivate();
    bool active() const { return active_; }

protected:
    Ability() = default;
    Ability(const Ability&) = delete;
    Ability& operator=(const Ability&) = delete;

    /// For `Clone`: the id and names of `other`.
    void CopyNamesFrom(const Ability& other) {
        id = other.id;
        modifierName = other.modifierName;
        description = other.description;
    }

    /// Back to the state a run starts with (a charge, a used-up flag).
    virtual void ResetRunState() {}
    virtual void OnActivate() = 0;
    virtual void OnDeactivate() = 0;

    /// The run's player, or nullptr once it is gone.
    player::Player* player() const { return player_.Get(); }
    /// The player's health, or nullptr once it (or the player) is gone.
    player::PlayerHealth* health() const;

private:
    platform::Handle<player::Player> player_;
    bool active_ = false;
};

}  // namespace abilities
