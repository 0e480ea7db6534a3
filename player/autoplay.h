#pragma once

#include <cstdint>

#include "platform/objects.h"

namespace player {

/// Turns the `--autoplay` bot on or off for runs assembled from now on (`AssembleRun` adds an
/// `Autoplay` component while it is on), careless (only jumping) or not. The app calls it once
/// after parsing its flags.
void SetAutoplay(bool enabled, bool careless = false);
bool AutoplayEnabled();
bool AutoplayCareless();

/// The bot: asks for a jump every frame (as a held jump button does), but first deals with
/// what it sees. Anything on the enemy layer standing on the next tile (an enemy, a trap) is
/// struck before the bot jumps onto it, with the guard up while the strike cools down; a shot
/// flying at it is waited out behind the guard; on a crumbling platform it never stops. It
/// acts through `InputManager`, so the input lock holds for it as for a person.
class Autoplay final : public platform::Component {
public:
    /// How far ahead (world units from the character) an incoming shot makes the bot guard.
    float shotWarningDistance = 2.5f;
    /// Only jumps: never attacks or guards, so hazards end the run (tests of a run's end).
    bool careless = false;

    void Update() override;

    /// Strikes made so far.
    int attacks() const { return attacks_; }
    /// Times the guard was raised against a shot.
    int shotsGuarded() const { return shotsGuarded_; }

    /// Something on the enemy layer still stands on the tile registered for `step`.
    static bool ThreatAt(std::int32_t step);
    /// A shot on the projectile layer is within `distance` ahead of `at`, at the height of a
    /// character standing there.
    static bool ShotIncoming(platform::Vec2 at, float distance);

private:
    int attacks_ = 0;
    int shotsGuarded_ = 0;
};

}  // namespace player
