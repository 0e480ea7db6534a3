#pragma once

// What the event system remembers about the pointer between frames. Private to the toolkit.

#include <vector>

#include "platform/objects.h"

namespace platform::ui_detail {

struct PointerState {
    Handle<GameObject> selected;
    Handle<GameObject> over;
    bool overUi = false;
    float dragThreshold = 24.0f;

    bool pressActive = false;
    Vec2 pressPosition;
    Vec2 lastPosition;
    bool haveLastPosition = false;
    bool eligibleForClick = false;
    bool dragging = false;
    Handle<GameObject> downTarget;
    Handle<GameObject> clickTarget;
    Handle<GameObject> dragTarget;
    std::vector<Handle<GameObject>> hovered;
};

PointerState& Pointer();

}  // namespace platform::ui_detail
