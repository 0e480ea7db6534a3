#pragma once

#include <optional>
#include <string>

#include "platform/objects.h"
#include "platform/ui.h"

namespace ui {

/// A full-screen darkening overlay with a rectangular hole fitted to one interface element,
/// to point a player at a single control. While it is on, taps inside the hole reach the
/// control beneath and every other tap is swallowed, whether the darkening is drawn or not.
/// Switched off it draws nothing and blocks nothing. The hole follows its target live, so it
/// may sit on any canvas drawn below the overlay's.
///
/// Built by `Create` (under a given rectangle) or `CreateOnOwnCanvas`; it starts switched off.
class CutoutMask final : public platform::Component {
public:
    /// Above the scenes' canvases and the popups, below the advertisement panel and the
    /// save notice.
    static constexpr int kSortingOrder = 200;
    /// Extra room around the target, reference units, so its outline stays in view.
    static constexpr float kHolePadding = 12.0f;

    /// Adds the overlay stretched over `parent`, drawn above its earlier children.
    static CutoutMask& Create(platform::RectTransform& parent, std::string name = "CutoutMask");
    /// Adds the overlay on a canvas of its own at `sortingOrder`.
    static CutoutMask& CreateOnOwnCanvas(std::string name = "CutoutMask",
                                         int sortingOrder = kSortingOrder);

    /// Fits the hole to `target` and switches the overlay on. A missing target switches it
    /// off instead: with nothing to point at, nothing is darkened and nothing blocked.
    void FitTo(platform::RectTransform* target);
    /// Whether the darkening is drawn; input outside the hole stays blocked either way.
    void SetImageDrawn(bool drawn);
    /// Nothing drawn, nothing blocked, until the next `FitTo`.
    void SwitchOff();

    bool isOn() const;
    bool isImageDrawn() const;
    platform::RectTransform* target() const;
    /// The hole in screen pixels (y up) while on.
    std::optional<platform::Rect> hole() const;
    /// The engine overlay doing the drawing and the pointer test.
    platform::CutoutMask* overlay() const { return overlay_.Get(); }

    /// A target destroyed while shown switches the overlay off rather than leave the whole
    /// screen blocked with nothing to press.
    void LateUpdate() override;

private:
    platform::Handle<platform::CutoutMask> overlay_;
};

}  // namespace ui
