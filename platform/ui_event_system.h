#pragma once

#include "platform/objects.h"
#include "platform/ui_event.h"

namespace platform {

/// The interface's view of the pointer: what is under it, what it pressed, what is selected.
/// Updated by `UiStage::Update` once per frame, right after the input poll.
class EventSystem {
public:
    /// The control chosen last (by a press on it, or by code); nullptr when none or destroyed.
    static GameObject* currentSelectedGameObject();
    static void SetSelectedGameObject(GameObject* object);

    /// True when the pointer is over an element that takes it (so game code should ignore
    /// the pointer this frame).
    static bool IsPointerOverUI();
    /// The topmost object under the pointer, or nullptr.
    static GameObject* objectUnderPointer();
    /// Movement in screen pixels before a press becomes a drag.
    static float dragThreshold();
    static void SetDragThreshold(float screenPixels);
    /// Forgets the pointer, the press and the selection (scene changes, tests).
    static void Reset();
};

}  // namespace platform
