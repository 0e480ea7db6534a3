#pragma once

#include "platform/objects.h"
#include "platform/ui.h"
#include "ui/menu_page.h"

namespace ui {

/// The bot's hand in the menu: once the home page is shown and has been on screen for
/// `delay` seconds (real time), it presses Play, so that the bot plays run after run.
class MenuAutoplay : public platform::Component {
public:
    platform::Handle<platform::Button> playButton;
    platform::Handle<Page> homePage;
    float delay = 1.0f;

    void Update() override;

private:
    float shownFor_ = 0.0f;
    bool pressed_ = false;
};

}  // namespace ui
