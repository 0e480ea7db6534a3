#pragma once

#include <functional>
#include <string>

#include "platform/sprite_sheet.h"

namespace ui {

/// What a caller asks of a popup. An empty text hides its element; an empty callback does
/// nothing. Filled with designated initialisers and handed to `PopupFactory`.
struct PopupConfig {
    std::string title;
    std::string subtitle;
    std::string description;
    /// Picture above the texts; none hides it.
    const platform::Sprite* topImage = nullptr;
    /// Purchase popups only: turn the top picture by `tiltAngle` degrees.
    bool applyTilt = true;
    float tiltAngle = -45.0f;
    /// The primary button is always shown (an empty text gives an empty label).
    std::string primaryButtonText;
    /// Empty hides the secondary button, and its action can then never run.
    std::string secondaryButtonText;
    std::function<void()> primaryAction;
    std::function<void()> secondaryAction;
    /// When the show animation has finished.
    std::function<void()> onShow;
    /// When the hide animation has finished, just before the popup is destroyed.
    std::function<void()> onHide;
};

}  // namespace ui
