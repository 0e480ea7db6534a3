#pragma once

#include "platform/objects.h"
#include "platform/tween.h"
#include "platform/ui_rect_transform.h"

namespace ui {

/// Bobs a rectangle up and down without end (a hint arrow, a "tap" label).
class UISwing final : public platform::Component {
public:
    /// The rectangle moved; its own when not set.
    platform::Handle<platform::RectTransform> targetRect;
    /// Reference units of travel.
    float swingAmount = 50.0f;
    /// Seconds of one way.
    float duration = 1.5f;
    platform::Ease easeType = platform::Ease::InOutSine;

    void Start() override;
    void OnDestroy() override;

private:
    platform::Tween animation_;
};

}  // namespace ui
