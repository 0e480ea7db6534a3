#pragma once

#include "platform/objects.h"

namespace player {

/// Sits on the row of on-screen buttons. At start it reads the "ButtonLayoutDirection"
/// setting and, when it is on, reverses the order of the row's children (the layout group
/// places them in child order).
class OnScreenButtons final : public platform::Component {
public:
    void Start() override;

    /// Whether the row is currently reversed.
    bool reversed() const { return reversed_; }
    /// Puts the children in reverse order (or back) now.
    void SetReversed(bool reversed);

private:
    bool reversed_ = false;
};

}  // namespace player
