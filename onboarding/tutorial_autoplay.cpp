/*
 * Plays the tutorial by reading its current step and using the matching control after a pause.
 * `Update` first lifts a finished tap, then restarts the pause if the step has changed, and acts
 * once `waited_` reaches `readSeconds`. The timer restarts at each attempt too, so a step that has
 * not advanced gets another try.
 */
#include "onboarding/tutorial_autoplay.h"

#include "platform/time.h"
#include "player/autoplay.h"
#include "player/input_manager.h"

namespace onboarding {

void TutorialAutoplay::Update() {
    const TutorialManager* manager = tutorial.Get();
    if (manager == nullptr || !player::AutoplayEnabled() || manager->isLeaving()) {
        return;
    }
    player::HoldButton* jumpButton = jump.Get();
    // A tap on the jump button lifts on the frame after its press.
    if (liftJump_ && jumpButton != nullptr) {
        jumpButton->Release();
    }
    liftJump_ = false;
    // A tutorial that did not start, such as one with a wrong step count, maps to `kStepCount` and
    // so to the default case, where the bot waits for the end button.
    const int step = manager->isStarted() ? manager->tutorialStep()
                                          : static_cast<int>(TutorialManager::kStepCount);
    if (step != seenStep_) {
        seenStep_ = step;
        waited_ = 0.0f;
        // The walk's hold has to end with its step; until then `holding_` keeps later attempts
        // from pressing the button again.
        if (holding_ && jumpButton != nullptr) {
            jumpButton->Release();
        }
        holding_ = false;
    }
    waited_ += platform::Time::deltaTime();
    if (waited_ < readSeconds) {
        return;
    }
    // An action that did not take (a guard raised in mid-air) is tried again a moment later.
    waited_ = 0.0f;
    switch (step) {
        case 0:
            if (player::BtnDefenseToggle* toggle = guard.Get()) {
                toggle->Press();
            }
            break;
        case 1:
            if (player::InputManager* input = player::InputManager::Instance()) {
                input->BindAttack();
            }
            break;
        case 2:
            if (jumpButton != nullptr) {
                jumpButton->Press();
                liftJump_ = true;
            }
            break;
        case TutorialManager::kHoldStep:
            if (jumpButton != nullptr && !holding_) {
                jumpButton->Press();
                holding_ = true;
            }
            break;
        default:
            if (platform::Button* end = endButton.Get();
                end != nullptr && manager->isEnded() && end->IsInteractable()) {
                end->Press();
            }
            break;
    }
}

}  // namespace onboarding
