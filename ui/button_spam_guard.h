#pragma once

#include "platform/objects.h"
#include "platform/routines.h"
#include "platform/subscription.h"
#include "platform/ui_event.h"
#include "platform/ui_selectables.h"

namespace ui {

/// Stops a button from being pressed twice in a row: a click makes it non-interactable for
/// `delay` seconds of real time (so it works while the game is paused).
class ButtonSpamGuard final : public platform::Component {
public:
    float delay = 1.4f;
    /// The guarded button; the Button on the same object when not set.
    platform::Handle<platform::Button> button;

    bool IsGuarding() const { return guarding_; }

    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnClick();
    platform::Routine Guard();

    platform::Subscription onClick_;
    platform::RoutineHandle running_;
    bool guarding_ = false;
};

}  // namespace ui
