#pragma once

#include "platform/math.h"
#include "platform/objects.h"

namespace ui {

/// Anchors its rectangle to the screen's safe area (clear of notches and rounded corners),
/// once when created; later changes of the safe area are not followed.
class SafeArea final : public platform::Component {
public:
    platform::Vec2 minAnchor() const { return minAnchor_; }
    platform::Vec2 maxAnchor() const { return maxAnchor_; }

    void Awake() override;

private:
    platform::Vec2 minAnchor_{0.0f, 0.0f};
    platform::Vec2 maxAnchor_{1.0f, 1.0f};
};

}  // namespace ui
