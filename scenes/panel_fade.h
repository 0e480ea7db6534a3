#pragma once

#include "platform/objects.h"
#include "platform/ui.h"

namespace scenes {

/// Fades a run panel's group on unscaled time, as the run interface shows and hides its panels:
/// a show blocks input at once and becomes interactable at its end; a hide stops taps at once.
/// A new fade replaces the one running on the same group; 0 seconds or less ends at once.
/// A show raises `onPanelShow` before its fade-in, a hide `onPanelHide`.
struct PanelFade {
    static void Show(platform::CanvasGroup& group, float seconds);
    static void Hide(platform::CanvasGroup& group, float seconds);
};

}  // namespace scenes
