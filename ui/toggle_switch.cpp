/*
 * Keeps a caption's text and colour in step with a toggle: a listener held between OnEnable and
 * OnDisable applies the changes the toggle reports, and Show applies those made from code.
 */
#include "ui/toggle_switch.h"

namespace ui {

void ToggleSwitch::Awake() {
    if (!toggle) {
        if (auto* own = GetComponent<platform::Toggle>()) {
            toggle = platform::Handle<platform::Toggle>(own);
        }
    }
}

void ToggleSwitch::OnEnable() {
    if (toggle) {
        listener_ = toggle->onValueChanged.AddListener([this](bool on) { ApplyCaption(on); });
    }
}

void ToggleSwitch::OnDisable() {
    if (toggle) {
        toggle->onValueChanged.RemoveListener(listener_);
    }
}

void ToggleSwitch::Show(bool on) {
    if (toggle) {
        toggle->SetIsOnWithoutNotify(on);
    }
    // The silent set above skips the listener, so the caption is updated here.
    ApplyCaption(on);
}

void ToggleSwitch::ApplyCaption(bool on) {
    if (label) {
        label->SetText(on ? onText : offText);
        label->SetColor(on ? onTextColor : offTextColor);
    }
}

}  // namespace ui
