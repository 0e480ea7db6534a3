#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// The named sorting layers, back to front. Default: "Background", "Default", "Foreground",
/// "Effects". Renderers in a later layer draw over those in an earlier one whatever their
/// order in layer.
class SortingLayers {
public:
    /// Replaces the list (at most 255 names; empty names and duplicates are dropped with an
    /// error). "Default" is appended if missing, so that renderers always have a home.
    static void Set(std::vector<std::string> namesBackToFront);
    static std::span<const std::string> Names();
    /// Position of the layer, or -1 if no layer has this name.
    static int IndexOf(std::string_view name);
    /// Position used for drawing: an unknown name draws in "Default" (with a warning, once).
    static int DrawIndexOf(std::string_view name);
    /// Bumped on every `Set`, so that cached indices can be refreshed.
    static unsigned version();
    /// Back to the default list.
    static void Reset();
};

}  // namespace platform
