#pragma once

#include <functional>
#include <string>

#include "platform/objects.h"
#include "platform/ui.h"
#include "ui/menu_manager.h"
#include "ui/menu_page.h"

namespace ui {

/// The bot's hand in the menu: once the home page is shown and has been on screen for
/// `delay` seconds (real time), it presses Play, so that the bot plays run after run. While a
/// guided onboarding phase runs it follows the guide instead: it taps each step's control once
/// that has stood ready for `guideDelay` seconds, and presses Play only after the phase.
///
/// A guided step that offers nothing to tap for `guideGiveUpFrames` frames would hold the bot
/// for ever, so it gives up on the guide (one warning) and leaves as a player would: the back
/// input down to the home page, then Play.
class MenuAutoplay : public platform::Component {
public:
    platform::Handle<platform::Button> playButton;
    platform::Handle<Page> homePage;
    /// The page stack the bot backs out of when it gives up on the guide (may be empty).
    platform::Handle<MenuManager> menu;
    float delay = 1.0f;
    float guideDelay = 0.6f;
    int guideGiveUpFrames = 600;
    /// A guided phase runs now.
    std::function<bool()> guideRunning;
    /// The control the guide waits on, or nullptr.
    std::function<platform::Selectable*()> guidedControl;
    /// The name of the guided step, for the warning (may be empty).
    std::function<std::string()> guidedStepId;

    /// Guided controls tapped so far.
    int guidedTaps() const { return guidedTaps_; }
    /// The bot stopped following the guide in this menu.
    bool gaveUpOnGuide() const { return gaveUp_; }

    void Update() override;

private:
    /// True while the guide holds the bot's hand.
    bool FollowGuide();
    void GiveUpOnGuide();
    /// True while the bot is still on its way back to the home page.
    bool BackOut();

    platform::Handle<platform::Selectable> guided_;
    float guidedFor_ = 0.0f;
    int nothingToTapFrames_ = 0;
    int guidedTaps_ = 0;
    float shownFor_ = 0.0f;
    bool pressed_ = false;
    bool gaveUp_ = false;
};

}  // namespace ui
