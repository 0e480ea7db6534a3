/*
 * Each frame the guide gets first claim, then the retreat to the home page, and the countdown to
 * Play runs only when neither holds the bot. Giving up on the guide is what enables the retreat,
 * and both it and the Play press are latched, with nothing here clearing them. All waits use
 * unscaled time.
 */
#include "ui/menu_autoplay.h"

#include "platform/log.h"
#include "platform/time.h"
#include "ui/popup_factory.h"

namespace ui {

void MenuAutoplay::Update() {
    if (FollowGuide() || BackOut()) {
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
    // The timer keeps its value while the button is not interactable, so the press comes on the
    // first frame it is.
    if (shownFor_ >= delay && button->IsInteractable()) {
        pressed_ = true;
        button->Press();
    }
}

bool MenuAutoplay::FollowGuide() {
    if (gaveUp_ || !guideRunning || !guideRunning()) {
        guided_.Reset();
        nothingToTapFrames_ = 0;
        return false;
    }
    platform::Selectable* control = guidedControl ? guidedControl() : nullptr;
    if (control == nullptr || !control->IsInteractable()) {
        // The count spans controls: a ready one does not clear it, only a tap or the end of the
        // guide does. At 600 the 600th such frame gives up, and `BackOut` already runs in that
        // same `Update`.
        if (++nothingToTapFrames_ >= guideGiveUpFrames) {
            GiveUpOnGuide();
            return false;
        }
    }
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
    // A control that stays current is tapped again only after another full `guideDelay`.
    guidedFor_ = 0.0f;
    nothingToTapFrames_ = 0;
    ++guidedTaps_;
    if (auto* button = dynamic_cast<platform::Button*>(control)) {
        button->Press();
    } else if (auto* toggle = dynamic_cast<platform::Toggle*>(control)) {
        toggle->SetIsOn(true);
    }
    return true;
}

void MenuAutoplay::GiveUpOnGuide() {
    gaveUp_ = true;
    guided_.Reset();
    const std::string step = guidedStepId ? guidedStepId() : std::string();
    platform::Logger::LogWarning(
        "[Autoplay] The guided step" + (step.empty() ? std::string() : " '" + step + "'") +
        " has had nothing to tap for " + std::to_string(guideGiveUpFrames) +
        " frames; leaving the guide to play on");
}

bool MenuAutoplay::BackOut() {
    if (!gaveUp_) {
        return false;
    }
    MenuManager* stack = menu.Get();
    const Page* home = homePage.Get();
    // An open popup takes the back input; Play is pressed past it rather than wait on it.
    if (stack == nullptr || home == nullptr || stack->Top() == home || PopupFactory::AnyOpen()) {
        return false;
    }
    const Page* before = stack->Top();
    // One back input a frame; the frame that reaches home still returns true, so Play's countdown
    // starts on the next.
    stack->OnCancel();
    // A back input the menu refuses would hold the bot here for ever: Play is pressed instead.
    return stack->Top() != before;
}

}  // namespace ui
