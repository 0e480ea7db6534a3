/*
 * Turns clipping of children on while the component is enabled, off when disabled.
 */
#include "platform/ui_effects.h"

namespace platform {

void RectMask::OnEnable() {
    EnsureRectTransform(gameObject()).SetClipsChildren(true);
}

void RectMask::OnDisable() {
    if (RectTransform* rect = GetComponent<RectTransform>()) {
        rect->SetClipsChildren(false);
    }
}

}  // namespace platform
