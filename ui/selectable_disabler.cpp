/*
 * Switches a control between usable and greyed out, and paints the images and texts of its whole
 * subtree to match. The colours are overwritten, not remembered, so enabling gives every painted
 * element `enabledColor`.
 */
#include "ui/selectable_disabler.h"

#include "platform/ui_graphics.h"

namespace ui {
namespace {

void Paint(platform::GameObject& object, platform::Color colour) {
    // Skips this object only; `PaintTree` still goes on to its children.
    if (object.CompareTag("Exclude") || object.name() == "Notice Indicator") {
        return;
    }
    for (platform::Image* image : object.GetComponents<platform::Image>()) {
        image->SetColor(colour);
    }
    for (platform::Text* text : object.GetComponents<platform::Text>()) {
        text->SetColor(colour);
    }
}

void PaintTree(platform::Transform& at, platform::Color colour) {
    Paint(at.gameObject(), colour);
    for (platform::Transform* child : at.children()) {
        PaintTree(*child, colour);
    }
}

}  // namespace

void SelectableDisabler::Awake() {
    if (!selectable) {
        selectable = platform::Handle<platform::Selectable>(GetComponent<platform::Selectable>());
    }
}

void SelectableDisabler::ToggleState(bool disabled) {
    isDisabled = disabled;
    if (platform::Selectable* control = selectable.Get()) {
        control->SetInteractable(!disabled);
    }
    // Repainted even when the state is unchanged, so `UpdateAppearance` also reaches children
    // added since.
    PaintTree(transform(), disabled ? disabledColor : enabledColor);
}

}  // namespace ui
