/*
 * Turns the safe area from pixels into anchors, as fractions of the screen.
 */
#include "ui/safe_area.h"

#include "platform/application.h"
#include "platform/ui_rect_transform.h"

namespace ui {

void SafeArea::Awake() {
    const float width = static_cast<float>(platform::Screen::width());
    const float height = static_cast<float>(platform::Screen::height());
    platform::RectTransform* rect = GetComponent<platform::RectTransform>();
    if (rect == nullptr || width <= 0.0f || height <= 0.0f) {
        return;
    }
    const platform::Rect area = platform::Screen::safeArea();
    // On a screen 2400 high, an area from 100 to 2300 gives about 0.042 and 0.958.
    minAnchor_ = {area.x / width, area.y / height};
    maxAnchor_ = {(area.x + area.width) / width, (area.y + area.height) / height};
    rect->SetAnchors(minAnchor_, maxAnchor_);
}

}  // namespace ui
