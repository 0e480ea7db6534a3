#pragma once

#include "platform/objects.h"

namespace player {

/// Turns the `--autoplay` bot on or off for runs assembled from now on (`AssembleRun` adds an
/// `Autoplay` component while it is on), careless (only jumping) or not. The app calls it once
/// after parsing its flags.
void SetAutoplay(bool enabled, bool careless = false);
bool AutoplayEnabled();
bool AutoplayCareless();

/// The bot: asks for a jump every frame (as a held jump button does), strikes what stands on
/// the next tile instead of jumping onto it, and raises the guard while the strike cools down
/// with an enemy in front. It acts through `InputManager`, so the input lock holds for it as
/// for a person.
class Autoplay final : public platform::Component {
public:
    /// How far ahead (world units from the character) an enemy is struck.
    float attackReach = 1.25f;
    /// Only jumps: never attacks or guards, so hazards end the run (tests of a run's end).
    bool careless = false;

    void Update() override;

    /// Strikes made so far.
    int attacks() const { return attacks_; }

private:
    /// An enemy-layer collider stands on the tile at `x` whose surface is at `surface`.
    bool EnemyAt(float x, float surface) const;

    int attacks_ = 0;
};

}  // namespace player
