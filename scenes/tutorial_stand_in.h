#pragma once

#include "platform/objects.h"

namespace scenes {

/// Until the tutorial exists, its scene only asks for a tap and then hands over to the first
/// run, as the end of the tutorial does. It sets no onboarding flag, so the real tutorial still
/// greets this player once it is built.
/// Under `--autoplay` the bot taps after `autoplayDelay` seconds, so a first launch plays on.
class TutorialStandIn final : public platform::Component {
public:
    float autoplayDelay = 1.0f;

    void Update() override;

private:
    bool leaving_ = false;
    float shownFor_ = 0.0f;
};

/// Builds the stand-in's scene: the "Tutorial" backdrop, a hint line and the hand-over.
void BuildTutorialStandIn();

}  // namespace scenes
