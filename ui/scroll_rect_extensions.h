#pragma once

#include "platform/math.h"
#include "platform/routines.h"
#include "platform/ui_rect_transform.h"
#include "platform/ui_scroll_rect.h"

namespace ui {

/// Brings a point or an item of a scroll view's content into the middle of its viewport.
class ScrollRectExtensions {
public:
    ScrollRectExtensions() = delete;

    /// The normalized position that centres `focusPoint` (content units from the content's
    /// bottom-left corner), clamped to [0, 1] per axis. An axis that does not scroll, or whose
    /// scaled content fits the viewport, keeps its current value.
    static platform::Vec2 CalculateFocusedScrollPosition(const platform::ScrollRect& scrollView,
                                                         platform::Vec2 focusPoint);
    /// The same for the centre of `item`'s rectangle.
    static platform::Vec2 CalculateFocusedScrollPosition(const platform::ScrollRect& scrollView,
                                                         const platform::RectTransform& item);
    /// Jump there at once.
    static void FocusAtPoint(platform::ScrollRect& scrollView, platform::Vec2 focusPoint);
    static void FocusOnItem(platform::ScrollRect& scrollView, const platform::RectTransform& item);
    /// Glide there with a quadratic ease-out on unscaled time: the progress grows by `speed`
    /// a second, so the glide lasts 1 / `speed` seconds; a speed of 0 or below jumps at once.
    /// The target is computed when the routine starts. Start it on a component.
    static platform::Routine FocusAtPointRoutine(platform::ScrollRect& scrollView,
                                                 platform::Vec2 focusPoint, float speed);
    static platform::Routine FocusOnItemRoutine(platform::ScrollRect& scrollView,
                                                const platform::RectTransform& item, float speed);

private:
    static platform::Routine Glide(platform::Handle<platform::ScrollRect> scrollView,
                                   platform::Vec2 target, float speed);
};

}  // namespace ui
