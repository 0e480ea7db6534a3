#pragma once

#include <functional>

namespace abilities {

/// Calls from the abilities into the run's interface. Empty until the run installs them; an
/// empty hook is skipped.
struct AbilityHooks {
    /// The bubble-shield gauge on the heart bar, 0 (empty) to 1 (charged).
    static inline std::function<void(float fill)> showBubbleFill;
};

}  // namespace abilities
