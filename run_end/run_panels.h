#pragma once

#include "platform/ui.h"

namespace run_end {

/// How the run-end panels show and hide run panels: through the run interface (`UIGame`) when
/// the scene has one, else with the same fade of their own. A show raises `onPanelShow` and
/// blocks input at once, becoming interactable at its end; a hide raises `onPanelHide` and stops
/// taps at once. Fades run on unscaled time (they work while paused); 0 seconds ends in the call.
struct RunPanels {
    static void Show(platform::CanvasGroup& panel, float seconds);
    static void Hide(platform::CanvasGroup& panel, float seconds);
};

}  // namespace run_end
