#pragma once

#include "platform/objects.h"
#include "platform/ui.h"

namespace run_end {

/// What the game-over and pause panels share: leaving the run for a new one or for the menu.
class AbstractGamePanel : public platform::Component {
public:
    /// Loads the game scene again, stops the music at once, reports "restart".
    virtual void RestartGame();
    /// Switches the run interface off (nothing more is pressed on the way out), goes to the menu
    /// (through the transition when there is one), stops the music at once, reports "quit".
    virtual void QuitGame();
};

}  // namespace run_end
