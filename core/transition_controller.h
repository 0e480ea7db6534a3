#pragma once

#include "platform/objects.h"

namespace core {

/// The overlay that covers a scene change: a panel that slides up over the screen and back
/// down, and a pulsing logo that rides along. Positions are vertical offsets in canvas units
/// (1080 x 1920 reference); a view component on the overlay draws them.
class TransitionController final : public platform::Component {
public:
    /// Seconds of one slide.
    float slideDuration = 1.0f;
    /// Seconds used to offset the logo's motion against the panel's.
    float slideDelay = 0.3f;
    /// The panel's height; the whole reference canvas unless the overlay says otherwise.
    float panelHeight = 1920.0f;

    /// panelHeight + 500, computed at start: far enough below to be out of view.
    float fullHeight() const { return fullHeight_; }
    /// The panel's vertical position: -fullHeight is hidden below, 0 covers the screen.
    float panelY() const { return panelY_; }
    /// The logo's vertical offset and alpha.
    float logoY() const { return logoY_; }
    float logoAlpha() const { return logoAlpha_; }

    void Start() override;
    void OnDestroy() override;

    /// Pulses the logo, then moves the panel up to 0 (ease-out quad) while the logo, starting
    /// slideDelay * 0.5 s later, moves up by 1200 (ease-in-out quad).
    void SlideUp();
    /// Moves the panel back to -fullHeight (ease-in quad) while the logo, starting slideDelay * 2
    /// s later, moves down by 1200 in half the time; stops every animation when done.
    void SlideDown();
    /// Stops every animation of the panel and the logo.
    void KillAllTweens();

private:
    void StartPulse();

    float fullHeight_ = 0.0f;
    float panelY_ = 0.0f;
    float logoY_ = 0.0f;
    float logoAlpha_ = 1.0f;
    bool started_ = false;
};

}  // namespace core
