/*
 * Moves a rectangle between a home position, read once in Awake, and a shifted one. Both moves are
 * skipped while parentButton is set and not interactable.
 */
#include "ui/displacer.h"

namespace ui {

void Displacer::Awake() {
    if (!rect) {
        rect = platform::Handle<platform::RectTransform>(GetComponent<platform::RectTransform>());
    }
    if (const platform::RectTransform* moved = rect.Get()) {
        initialPosition_ = moved->anchoredPosition();
    }
}

bool Displacer::CanInteract() const {
    if (!parentButton) {
        return true;
    }
    return parentButton->IsInteractable();
}

void Displacer::Down() {
    if (!CanInteract()) {
        return;
    }
    if (platform::RectTransform* moved = rect.Get()) {
        // Counted from home and not from the current place, so repeated calls do not add up: home
        // (10, 20) with offsets 2 and 6 gives (12, 14) each time.
        moved->SetAnchoredPosition({initialPosition_.x + offsetX, initialPosition_.y - offsetY});
    }
}

void Displacer::Up() {
    if (!CanInteract()) {
        return;
    }
    if (platform::RectTransform* moved = rect.Get()) {
        moved->SetAnchoredPosition(initialPosition_);
    }
}

void Displacer::ToggleState(bool state) {
    if (state) {
        Down();
    } else {
        Up();
    }
}

}  // namespace ui
