/*
 * Anchors an element to the screen's safe area as fractions of the screen size, with no extra
 * offset or size.
 */
#include <algorithm>

#include "platform/application.h"
#include "platform/ui_layout.h"
#include "platform/ui_rect_transform.h"

namespace platform {

void SafeAreaFitter::UiLayout() {
    const float width = static_cast<float>(Screen::width());
    const float height = static_cast<float>(Screen::height());
    if (width <= 0.0f || height <= 0.0f) {
        return;
    }
    const Rect safe = Screen::safeArea();
    const Vec2 anchorMin{std::clamp(safe.x / width, 0.0f, 1.0f),
                         std::clamp(safe.y / height, 0.0f, 1.0f)};
    // The lower bound is anchorMin, so the anchors cannot cross. On a screen 1000 high, y 50 and
    // height 900 give 0.05 and 0.95.
    const Vec2 anchorMax{std::clamp((safe.x + safe.width) / width, anchorMin.x, 1.0f),
                         std::clamp((safe.y + safe.height) / height, anchorMin.y, 1.0f)};
    RectTransform& rect = EnsureRectTransform(gameObject());
    // Writes only on a difference.
    if (rect.anchorMin() != anchorMin || rect.anchorMax() != anchorMax) {
        rect.SetAnchors(anchorMin, anchorMax);
    }
    if (rect.sizeDelta() != Vec2{} || rect.anchoredPosition() != Vec2{}) {
        rect.SetSizeDelta({});
        rect.SetAnchoredPosition({});
    }
}

}  // namespace platform
