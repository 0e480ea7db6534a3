#pragma once

#include "platform/objects.h"
#include "platform/ui_behaviour.h"
#include "platform/ui_rect_transform.h"

namespace ui {

/// Keeps its own rectangle as wide as `targetRect`, checked in every layout pass.
class SizeMatcher final : public platform::UiBehaviour {
public:
    platform::Handle<platform::RectTransform> targetRect;

    /// Width of the target at the last update; -1 before the first.
    float lastTargetWidth() const { return lastTargetWidth_; }

    void OnEnable() override;
    void OnDisable() override;
    void UiLayout() override;

private:
    void Match();

    float lastTargetWidth_ = -1.0f;
    bool driving_ = false;
};

}  // namespace ui
