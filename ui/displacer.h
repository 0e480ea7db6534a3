#pragma once

#include "platform/math.h"
#include "platform/objects.h"
#include "platform/ui_rect_transform.h"
#include "platform/ui_selectables.h"

namespace ui {

/// Pushes a button's face down and to the side while pressed, and back on release.
class Displacer final : public platform::Component {
public:
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    /// The rectangle moved; its own when not set.
    platform::Handle<platform::RectTransform> rect;
    /// While this button is not interactable the displacer does nothing (may be empty).
    platform::Handle<platform::Selectable> parentButton;

    /// The rectangle's anchored position when the displacer was created, before anything
    /// else (a layout, another component) could have moved it.
    platform::Vec2 initialPosition() const { return initialPosition_; }

    /// To the home position shifted by (offsetX, -offsetY).
    void Down();
    /// Back to the home position.
    void Up();
    /// Down for true, Up for false.
    void ToggleState(bool state);
    bool CanInteract() const;

    void Awake() override;

private:
    platform::Vec2 initialPosition_{};
};

}  // namespace ui
