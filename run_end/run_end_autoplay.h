#pragma once

#include "platform/objects.h"

namespace run_end {

/// The `--autoplay` bot's part at the end of a run: once the game-over panel has revealed
/// itself it follows the onboarding's prompt first (a highlighted Home button takes it to the
/// menu, where the guided steps wait), then presses the coin continue when that is on offer,
/// otherwise Restart, so that the bot plays run after run. It presses the panel's buttons, so
/// it meets the same refusals a player would.
class RunEndAutoplay final : public platform::Component {
public:
    void Update() override;

    /// Continues and restarts pressed so far.
    int continues() const { return continues_; }
    int restarts() const { return restarts_; }
    int homes() const { return homes_; }

    /// The game-over Home button is shown with its highlight playing.
    static bool HomeHighlighted();

private:
    int homes_ = 0;
    int continues_ = 0;
    int restarts_ = 0;
};

}  // namespace run_end
