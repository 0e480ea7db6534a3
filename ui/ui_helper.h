#pragma once

#include <functional>

#include "platform/objects.h"
#include "platform/ui_rect_transform.h"

namespace ui {

/// Helpers for the lists the shop and equipment screens rebuild.
class UIHelper {
public:
    UIHelper() = delete;

    /// Runs `action` (if given) on each child of `container`, then destroys the child (at the
    /// end of the frame, as every destroy).
    static void ClearContainer(platform::Transform& container,
                               const std::function<void(platform::Transform&)>& action = {});
    /// An empty "Spacer" element under `parent`: full width, vertically centred, `height`
    /// reference units tall.
    static platform::RectTransform& AddSpacer(float height, platform::RectTransform& parent);
    static platform::RectTransform& AddSpacer(platform::RectTransform& parent) {
        return AddSpacer(50.0f, parent);
    }
};

}  // namespace ui
