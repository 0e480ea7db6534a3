#pragma once

#include <cstdint>

#include "platform/objects.h"
#include "platform/ui_event.h"
#include "platform/ui_rect_transform.h"

namespace platform {

/// The pointer notifications an element can take. A notification goes to the nearest object,
/// from the one under the pointer upwards, that has an enabled component taking it.
enum PointerEventKind : std::uint32_t {
    kPointerEnter = 1u << 0,
    kPointerExit = 1u << 1,
    kPointerDown = 1u << 2,
    kPointerUp = 1u << 3,
    kPointerClick = 1u << 4,
    kInitializePotentialDrag = 1u << 5,
    kBeginDrag = 1u << 6,
    kDrag = 1u << 7,
    kEndDrag = 1u << 8,
};

/// Base of interface components that take pointer notifications or advance over time.
/// Pointer notifications arrive during the stage's update, right after the input poll; the
/// pointer is "inside" an element from the press until the release (touch semantics).
class UiBehaviour : public Component {
public:
    /// Which notifications this component takes (a mask of PointerEventKind).
    virtual std::uint32_t HandledPointerEvents() const { return 0; }

    virtual void OnPointerEnter(const PointerEventData&) {}
    virtual void OnPointerExit(const PointerEventData&) {}
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnInitializePotentialDrag(const PointerEventData&) {}
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}

    /// Once per stage update, after the pointer was handled, with unscaled seconds (scroll
    /// inertia, transitions and pulses run while the game is paused).
    virtual void UiTick(float unscaledDeltaTime) { (void)unscaledDeltaTime; }
    /// During every layout pass, parents before children, before anything is drawn or hit.
    virtual void UiLayout() {}
};

/// Pointer-down, pointer-up, click, enter and exit notifications for any element, as
/// listener lists (put it on an image to hear presses on it).
class PointerEvents : public UiBehaviour {
public:
    UiEvent<const PointerEventData&> onPointerDown;
    UiEvent<const PointerEventData&> onPointerUp;
    UiEvent<const PointerEventData&> onPointerClick;
    UiEvent<const PointerEventData&> onPointerEnter;
    UiEvent<const PointerEventData&> onPointerExit;

    std::uint32_t HandledPointerEvents() const override {
        return kPointerDown | kPointerUp | kPointerClick | kPointerEnter | kPointerExit;
    }
    void OnPointerDown(const PointerEventData& e) override { onPointerDown.Invoke(e); }
    void OnPointerUp(const PointerEventData& e) override { onPointerUp.Invoke(e); }
    void OnPointerClick(const PointerEventData& e) override { onPointerClick.Invoke(e); }
    void OnPointerEnter(const PointerEventData& e) override { onPointerEnter.Invoke(e); }
    void OnPointerExit(const PointerEventData& e) override { onPointerExit.Invoke(e); }
};

}  // namespace platform
