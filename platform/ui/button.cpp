/*
 * A click and a direct Press share one path: onClick fires only while interactable.
 */
#include "platform/ui_selectables.h"

namespace platform {

void Button::OnPointerClick(const PointerEventData&) {
    Press();
}

void Button::Press() {
    if (IsInteractable()) {
        onClick.Invoke();
    }
}

}  // namespace platform
