#pragma once

#include "platform/objects.h"

namespace core {
class TransitionController;
}

namespace scenes {

/// Draws the transition overlay: puts the panel and the logo where the controller's slides
/// have them, every frame after the tweens ran.
class TransitionView final : public platform::Component {
public:
    platform::Handle<platform::GameObject> panel;
    platform::Handle<platform::GameObject> logo;

    void LateUpdate() override;
};

/// Builds the "Transition" overlay template's root: canvas, panel, logo, controller, view.
void BuildTransitionOverlay(platform::GameObject& root);

}  // namespace scenes
