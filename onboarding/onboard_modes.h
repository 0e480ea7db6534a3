#pragma once

namespace onboarding {

/// How a guided step finds its control and which onboarding elements it shows.
enum class TargetMode {
    /// The configured element itself; tooltip, pointer, overlay and scroll lock.
    Static = 0,
    /// The element at `targetName` below the configured one (rows built at run time).
    Dynamic = 1,
    /// The configured element; the tooltip with its own button, no pointer.
    Tooltip = 2,
    /// The element at `targetName` inside a popup below the configured one; no onboarding
    /// elements at all (the popup is modal already).
    Popup = 3,
};

/// How the cut-out overlay behaves while a step runs.
enum class OverlayMode {
    /// Drawn, and scrolling under it frozen.
    Visible = 0,
    /// Present (taps outside the hole are still refused) but not drawn; scrolling frozen.
    Invisible = 1,
    /// No overlay, scrolling free.
    Disabled = 2,
};

/// Which screen edge the tooltip stands at.
enum class TooltipPlacement {
    Bottom = 0,
    Top = 1,
};

}  // namespace onboarding
