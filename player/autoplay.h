#pragma once

#include <cstdint>
#include <string_view>

#include "platform/objects.h"
#include "platform/subscription.h"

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
/// flying at it is waited out behind the guard, and a shooter is only approached right after
/// one of its shots was blocked; on a crumbling platform it never stops. It acts through
/// `InputManager`, so the input lock holds for it as for a person.
class Autoplay final : public platform::Component {
public:
    /// Seconds before an incoming shot would arrive within which the bot stays on the ground
    /// behind its guard instead of jumping into it (a jump lasts about half a second).
    float shotWarningTime = 0.8f;
    /// Only jumps: never attacks or guards, so hazards end the run (tests of a run's end).
    bool careless = false;
    /// The longest the bot waits for a shooter's shot before it goes in anyway (seconds).
    float shooterPatience = 2.5f;
    /// Seconds since the last jump after which the bot presses on whatever stands ahead: the
    /// troll hunts a player who stands still (for two seconds, and then past the point of no
    /// return a little less than two seconds into its chase).
    float idlePatience = 3.0f;

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Strikes made so far.
    int attacks() const { return attacks_; }
    /// Times the guard was raised against a shot.
    int shotsGuarded() const { return shotsGuarded_; }

    /// Something on the enemy layer still stands on the tile registered for `step`.
    static bool ThreatAt(std::int32_t step);
    /// A living shooter (the tile's entity is "enemy_ranged") stands on the tile of `step`.
    static bool ShooterAt(std::int32_t step);
    /// A shot on the projectile layer flies at a character standing at `at` and would reach it
    /// within `seconds`.
    static bool ShotIncoming(platform::Vec2 at, float seconds);

private:
    /// Whether to hold back from jumping beside the shooter on `step` + 2.
    bool WaitForShooter(std::int32_t step);
    void OnBlock();
    /// Presses the interface button of that object name once it has been shown and
    /// interactable for `kReadSeconds`; true while such a button is there.
    bool TapIfOffered(std::string_view name);

    static constexpr float kReadSeconds = 0.75f;
    float offerSeenAt_ = -1.0f;

    platform::Subscription onBlock_;
    float lastBlockAt_ = -1.0f;
    std::int32_t waitingAtStep_ = -1;
    float waitingSince_ = 0.0f;
    int attacks_ = 0;
    int shotsGuarded_ = 0;
};

}  // namespace player
