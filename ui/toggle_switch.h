#pragma once

#include <string>

#include "platform/objects.h"
#include "platform/ui.h"

namespace ui {

/// A two-state switch with an on/off caption: follows its own toggle's changes.
class ToggleSwitch final : public platform::Component {
public:
    /// The switch's own toggle, found on this object when it awakes.
    platform::Handle<platform::Toggle> toggle;
    std::string onText = "ON";
    std::string offText = "OFF";
    platform::Color onTextColor{1.0f, 1.0f, 1.0f, 1.0f};
    platform::Color offTextColor{1.0f, 1.0f, 1.0f, 1.0f};
    platform::Handle<platform::Text> label;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Sets the switch without running anyone's change handlers, caption included.
    void Show(bool on);
    bool isOn() const { return toggle && toggle->isOn(); }

private:
    void ApplyCaption(bool on);

    platform::UiListenerId listener_ = 0;
};

}  // namespace ui
