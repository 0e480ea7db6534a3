/*
 * Plays the menu without a player. Each frame FollowGuide has first say, and the timer for the
 * play button runs only when no guided phase does. The play timer restarts whenever the home page
 * is not visible, the guide's timer whenever its control changes or cannot be used.
 */
#include "ui/menu_autoplay.h"

#include "platform/time.h"

namespace ui {

void MenuAutoplay::Update() {
    if (FollowGuide()) {
        shownFor_ = 0.0f;
        return;
    }
    platform::Button* button = playButton.Get();
    const Page* home = homePage.Get();
    if (pressed_ || button == nullptr || home == nullptr || !home->IsVisible()) {
        shownFor_ = 0.0f;
        return;
    }
    shownFor_ += platform::Time::unscaledDeltaTime();
    // The wait goes on while the button is not interactable, so the press then comes on the first
    // frame it is.
    if (shownFor_ >= delay && button->IsInteractable()) {
        pressed_ = true;
        button->Press();
    }
}

bool MenuAutoplay::FollowGuide() {
    if (!guideRunning || !guideRunning()) {
        guided_.Reset();
        return false;
    }
    platform::Selectable* control = guidedControl ? guidedControl() : nullptr;
    if (control == nullptr || control != guided_.Get() || !control->IsInteractable()) {
        // A new control waits until its page or popup has finished arriving.
        guided_ = platform::Handle<platform::Selectable>(control);
        guidedFor_ = 0.0f;
        return true;
    }
    guidedFor_ += platform::Time::unscaledDeltaTime();
    if (guidedFor_ < guideDelay) {
        return true;
    }
    // Starting again from zero spaces out repeated taps on a control the guide still waits on.
    guidedFor_ = 0.0f;
    ++guidedTaps_;
    if (auto* button = dynamic_cast<platform::Button*>(control)) {
        button->Press();
    } else if (auto* toggle = dynamic_cast<platform::Toggle*>(control)) {
        toggle->SetIsOn(true);
    }
    return true;
}

}  // namespace ui
