/*
 * Works out the scroll position that centres a point or an item, then jumps or glides there. An
 * item is first turned into a point of the content, so both cases share one calculation, done per
 * axis. The gliding variants compute their target up front and leave the movement to `Glide`,
 * which holds the view by handle across frames.
 */
#include "ui/scroll_rect_extensions.h"

#include <algorithm>

#include "platform/time.h"

namespace ui {
namespace {

// One axis: where the normalized position centres `focus` (content units), or `current`
// when the axis does not scroll or its content fits.
float FocusAxis(bool scrolls, float current, float focus, float contentSize, float scale,
                float viewSize) {
    const float scaled = contentSize * scale;
    // Equal sizes count as fitting too, which keeps the division below from dividing by zero.
    if (!scrolls || !(scaled > viewSize)) {
        return current;
    }
    // With content 2000, view 500 and scale 1, a focus of 1000 gives (1000 - 250) / 1500 = 0.5. A
    // focus of 100 gives -0.1, clamped to 0: a point near the edge cannot be centred.
    return std::clamp((focus * scale - viewSize * 0.5f) / (scaled - viewSize), 0.0f, 1.0f);
}

}  // namespace

platform::Vec2 ScrollRectExtensions::CalculateFocusedScrollPosition(
    const platform::ScrollRect& scrollView, platform::Vec2 focusPoint) {
    platform::Vec2 position = scrollView.normalizedPosition();
    const platform::RectTransform* content = scrollView.content();
    const platform::RectTransform* viewport = scrollView.viewport();
    if (content == nullptr || viewport == nullptr) {
        return position;
    }
    const platform::Rect contentRect = content->rect();
    const platform::Rect viewRect = viewport->rect();
    // The content's rectangle is measured before its own scale, so size and focus are both scaled
    // to compare with the viewport.
    const platform::Vec2 scale = content->localScale();
    position.x = FocusAxis(scrollView.horizontal, position.x, focusPoint.x, contentRect.width,
                           scale.x, viewRect.width);
    position.y = FocusAxis(scrollView.vertical, position.y, focusPoint.y, contentRect.height,
                           scale.y, viewRect.height);
    return position;
}

platform::Vec2 ScrollRectExtensions::CalculateFocusedScrollPosition(
    const platform::ScrollRect& scrollView, const platform::RectTransform& item) {
    const platform::RectTransform* content = scrollView.content();
    if (content == nullptr) {
        return scrollView.normalizedPosition();
    }
    // Going through world space lets the item sit at any depth below the content.
    const platform::Vec2 world = item.TransformPoint(item.rect().Center());
    const platform::Vec2 local = content->InverseTransformPoint(world);
    const platform::Rect contentRect = content->rect();
    const platform::Vec2 pivot = content->pivot();
    // Local coordinates count from the pivot; this shifts them to the bottom-left corner. With
    // width 1000 and pivot 0.5, a local x of -200 becomes 300.
    const platform::Vec2 fromCorner{local.x + contentRect.width * pivot.x,
                                    local.y + contentRect.height * pivot.y};
    return CalculateFocusedScrollPosition(scrollView, fromCorner);
}

void ScrollRectExtensions::FocusAtPoint(platform::ScrollRect& scrollView,
                                        platform::Vec2 focusPoint) {
    scrollView.SetNormalizedPosition(CalculateFocusedScrollPosition(scrollView, focusPoint));
}

void ScrollRectExtensions::FocusOnItem(platform::ScrollRect& scrollView,
                                       const platform::RectTransform& item) {
    scrollView.SetNormalizedPosition(CalculateFocusedScrollPosition(scrollView, item));
}

platform::Routine ScrollRectExtensions::FocusAtPointRoutine(platform::ScrollRect& scrollView,
                                                            platform::Vec2 focusPoint,
                                                            float speed) {
    // Not a coroutine itself: the target is fixed during this call, and only a handle and plain
    // values go on to `Glide`.
    return Glide(platform::Handle<platform::ScrollRect>(scrollView),
                 CalculateFocusedScrollPosition(scrollView, focusPoint), speed);
}

platform::Routine ScrollRectExtensions::FocusOnItemRoutine(platform::ScrollRect& scrollView,
                                                           const platform::RectTransform& item,
                                                           float speed) {
    // The item is needed only for this call; moving or destroying it later does not affect the
    // glide.
    return Glide(platform::Handle<platform::ScrollRect>(scrollView),
                 CalculateFocusedScrollPosition(scrollView, item), speed);
}

// The parameters are taken by value, so they live in the coroutine's frame while it is suspended.
platform::Routine ScrollRectExtensions::Glide(platform::Handle<platform::ScrollRect> scrollView,
                                              platform::Vec2 target, float speed) {
    platform::ScrollRect* view = scrollView.Get();
    if (view == nullptr) {
        co_return;
    }
    const platform::Vec2 start = view->normalizedPosition();
    float progress = 0.0f;
    // A speed of 0 or below would never arrive: such a glide is a jump.
    while (speed > 0.0f && progress < 1.0f) {
        // Fast at first, then slower: a progress of 0.5 is already 0.75 of the way.
        const float eased = 1.0f - (1.0f - progress) * (1.0f - progress);
        view->SetNormalizedPosition(start + (target - start) * eased);
        co_await platform::NextFrame{};
        // The view may have been destroyed during the wait, so the handle is read again before
        // each use.
        view = scrollView.Get();
        if (view == nullptr) {
            co_return;
        }
        progress += speed * platform::Time::unscaledDeltaTime();
    }
    // The loop ends without drawing the last step, so this lands exactly on the target.
    view->SetNormalizedPosition(target);
}

}  // namespace ui
