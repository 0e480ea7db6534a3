#pragma once

#include "platform/objects.h"
#include "platform/ui_event.h"

namespace ui {

/// Turns an animation event into the actions set up in the scene.
class OnAnimationEvent final : public platform::Component {
public:
    platform::UiEvent<> onAnimationEventTriggered;

    /// Called by an animation event.
    void TriggerEvent() { onAnimationEventTriggered.Invoke(); }
};

}  // namespace ui
