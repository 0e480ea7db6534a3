#pragma once

#include <cstdint>

#include "platform/objects.h"
#include "platform/routines.h"

namespace player {

class PlayerLocomotion;

/// Plays a fixed number of jumps in a row for scripted moments (cutscenes, the tutorial).
/// Its jumps go straight to the locomotion, so the input lock does not stop them.
class JumpSequencer final : public platform::Component {
public:
    std::int32_t jumpCount = 1;
    /// Seconds between a landing and the next jump.
    float jumpDelay = 0.5f;

    void DoJump() { DoJump(jumpCount); }
    void DoJump(std::int32_t count);

    void Start() override;

private:
    platform::Routine JumpRoutine(std::int32_t count);
    bool Grounded() const;

    platform::Handle<PlayerLocomotion> playerLocomotion_;
};

}  // namespace player
