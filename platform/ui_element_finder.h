#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/math.h"
#include "platform/ui_rect_transform.h"

namespace platform {

/// Interface elements by name, so that input scripts, tests and bots tap buttons without knowing
/// pixel positions. A name is an object's name ("ContinueButton") or a slash path ending in it
/// ("GameOverPanel/ContinueButton"), which matches an element whose nearest ancestors carry the
/// path's earlier names. Only elements on a canvas count.
class UiElementFinder {
public:
    /// The first matching element (in creation order) that is shown: active in the hierarchy,
    /// under no group faded to alpha 0 or letting the pointer through. nullptr when there is
    /// none; `error` (if given) then says whether there is no such element or it is hidden.
    static RectTransform* Find(std::string_view nameOrPath, std::string* error = nullptr);
    /// The framebuffer pixel (origin top left) at the centre of the element, where a tap lands.
    static std::optional<Vec2> TapPoint(std::string_view nameOrPath, std::string& error);
};

}  // namespace platform
