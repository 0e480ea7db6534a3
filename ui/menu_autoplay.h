#pragma once

#include <functional>

#include "platform/objects.h"
#include "platform/ui.h"
#include "ui/menu_page.h"

namespace ui {

/// The bot's hand in the menu: once the home page is shown and has been on screen for
/// `delay` seconds (real time), it presses Play, so that the bot plays run after run. While a
/// guided onboarding phase runs it follows the guide instead: it taps each step's control once
/// that has stood ready for `guideDelay` seconds, and presses Play only after the phase.
class MenuAutoplay : public platform::Component {
public:
    platform::Handle<platform::Button> playButton;
    platform::Handle<Page> homePage;
    float delay = 1.0f;
    float guideDelay = 0.6f;
    /// A guided phase runs now.
    std::function<bool()> guideRunning;
    /// The control the guide waits on, or nullptr.
    std::function<platform::Selectable*()> guidedControl;

    /// Guided controls tapped so far.
    int guidedTaps() const { return guidedTaps_; }

    void Update() override;

private:
    /// True while the guide holds the bot's hand.
    bool FollowGuide();

    platform::Handle<platform::Selectable> guided_;
    float guidedFor_ = 0.0f;
    int guidedTaps_ = 0;
    float shownFor_ = 0.0f;
    bool pressed_ = false;
};

}  // namespace ui
