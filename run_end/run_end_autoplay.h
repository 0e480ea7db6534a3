#pragma once

#include "platform/objects.h"

namespace run_end {

/// The `--autoplay` bot's part at the end of a run: once the game-over panel has revealed
/// itself it presses the coin continue when that is on offer, otherwise Restart, so that the bot
/// plays run after run. It presses the panel's buttons, so it meets the same refusals a player
/// would.
class RunEndAutoplay final : public platform::Component {
public:
    void Update() override;

    /// Continues and restarts pressed so far.
    int continues() const { return continues_; }
    int restarts() const { return restarts_; }

private:
    int continues_ = 0;
    int restarts_ = 0;
};

}  // namespace run_end
