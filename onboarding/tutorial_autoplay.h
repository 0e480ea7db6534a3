#pragma once

#include "onboarding/tutorial_manager.h"
#include "platform/objects.h"
#include "platform/ui.h"
#include "player/btn_defense_toggle.h"
#include "player/hold_button.h"

namespace onboarding {

/// The `--autoplay` bot in the tutorial: follows each prompt as a player would, a moment
/// after it appears: presses the guard, strikes, taps jump, holds jump until the walk is
/// done, and presses the end button once it has faded in. It acts through the same controls
/// and bindings as the on-screen buttons, so the input lock holds for it too.
class TutorialAutoplay final : public platform::Component {
public:
    platform::Handle<TutorialManager> tutorial;
    platform::Handle<player::BtnDefenseToggle> guard;
    platform::Handle<player::HoldButton> jump;
    platform::Handle<platform::Button> endButton;
    /// Game-time seconds each prompt stays on screen before the bot follows it.
    float readSeconds = 0.8f;

    void Update() override;

private:
    int seenStep_ = -1;
    float waited_ = 0.0f;
    bool holding_ = false;
    bool liftJump_ = false;
};

}  // namespace onboarding
