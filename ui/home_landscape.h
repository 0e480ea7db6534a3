#pragma once

#include "platform/objects.h"
#include "platform/ui.h"
#include "ui/menu_page.h"

namespace ui {

/// The landscape behind the home page: an intro in which the ground rises into place, then the
/// home page fades in and the two trees start swaying. Every tween targets the element it
/// moves, so a landscape torn down mid-intro runs nothing afterwards.
class HomeLandscape : public platform::Component {
public:
    platform::Handle<Page> homePage;
    platform::Handle<platform::RectTransform> ground;
    platform::Handle<platform::RectTransform> treeLeft;
    platform::Handle<platform::RectTransform> treeRight;
    /// Seconds of the ground's rise.
    float introDuration = 0.6f;
    /// Degrees either way of the trees' sway, and seconds of one swing.
    float swayAngle = 3.0f;
    float swayPeriod = 1.6f;

    /// Hides the home page at once and plays the intro.
    void Start() override;
    void HideHome();
    void ShowHome();
    /// Starts the trees' endless sway.
    void Loop();
    bool looping() const { return looping_; }

private:
    bool looping_ = false;
};

}  // namespace ui
