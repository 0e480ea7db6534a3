/*
 * Static accessors over one PointerState shared by the whole program, created on first use.
 * Selection and the object under the pointer are read through handles, while the drag threshold is
 * a setting that outlives a reset.
 */
#include "platform/ui_event_system.h"

#include "platform/ui/pointer_state.h"

namespace platform {

namespace ui_detail {
PointerState& Pointer() {
    static PointerState state;
    return state;
}
}  // namespace ui_detail

using ui_detail::Pointer;

GameObject* EventSystem::currentSelectedGameObject() {
    return Pointer().selected.Get();
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    Pointer().selected = Handle(object);
}

bool EventSystem::IsPointerOverUI() {
    return Pointer().overUi;
}

GameObject* EventSystem::objectUnderPointer() {
    return Pointer().over.Get();
}

float EventSystem::dragThreshold() {
    return Pointer().dragThreshold;
}

void EventSystem::SetDragThreshold(float screenPixels) {
    // Negative thresholds are stored as 0.
    Pointer().dragThreshold = screenPixels < 0 ? 0 : screenPixels;
}

void EventSystem::Reset() {
    // Assigning a fresh state would also wipe the threshold, so it is carried across.
    const float threshold = Pointer().dragThreshold;
    Pointer() = {};
    Pointer().dragThreshold = threshold;
}

}  // namespace platform
