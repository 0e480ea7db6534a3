#pragma once

#include "platform/math.h"
#include "platform/objects.h"
#include "platform/ui_selectables.h"

namespace ui {

/// Greys out a control and everything drawn under it while disabled. Elements tagged
/// "Exclude" and those named "Notice Indicator" keep their own colours.
class SelectableDisabler final : public platform::Component {
public:
    platform::Color disabledColor{0.78f, 0.78f, 0.78f, 1.0f};
    platform::Color enabledColor{1.0f, 1.0f, 1.0f, 1.0f};
    bool isDisabled = false;
    /// The control made (non-)interactable; the Selectable on the same object when not set.
    platform::Handle<platform::Selectable> selectable;

    void ToggleState(bool disabled);
    void SetEnabled(bool state) { ToggleState(!state); }
    void UpdateAppearance() { ToggleState(isDisabled); }

    void Awake() override;
};

}  // namespace ui
