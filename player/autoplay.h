#pragma once

#include "platform/objects.h"

namespace player {

/// Turns the `--autoplay` bot on or off for runs assembled from now on (`AssembleRun` adds an
/// `Autoplay` component while it is on). The app calls it once after parsing its flags.
void SetAutoplay(bool enabled);
bool AutoplayEnabled();

/// The bot: holds the jump button, strikes what stands on the next tile and raises the guard
/// when an enemy is close and the strike is cooling down. It acts through `InputManager`, so
/// the input lock holds for it as for a person.
class Autoplay final : public platform::Component {
public:
    /// How far ahead (world units from the character) an enemy is struck.
    float attackReach = 1.25f;

    void Update() override;

    /// Strikes this frame (for tests and the state report).
    int attacks() const { return attacks_; }

private:
    int attacks_ = 0;
};

}  // namespace player
