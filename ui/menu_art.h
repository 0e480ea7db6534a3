#pragma once

#include <string>
#include <string_view>

#include "platform/ui.h"

namespace ui {

/// Builders for the between-runs screens and popups: every colour is a house palette colour
/// by name, every text the pixel font at a whole scale (30 reference units is scale 1, 60 is
/// scale 2), frames and outlines nine-sliced from the sprites in assets/.
class MenuArt {
public:
    MenuArt() = delete;

    /// Text sizes in reference units that land on whole font scales.
    static constexpr float kSmall = 30.0f;
    static constexpr float kMedium = 60.0f;
    static constexpr float kLarge = 90.0f;

    static platform::Color Colour(std::string_view paletteName);

    /// A plain object with a rectangle of `size` at `position` (anchored at the centre).
    static platform::RectTransform& Box(platform::RectTransform& parent, std::string name,
                                        platform::Vec2 position, platform::Vec2 size);
    /// A filled rectangle in a palette colour.
    static platform::Image& Fill(platform::RectTransform& rect, std::string_view paletteName);
    /// The framed panel of pages and popups: fill, dark outline and a light inner line.
    static platform::RectTransform& Frame(platform::RectTransform& parent, std::string name,
                                          platform::Vec2 position, platform::Vec2 size,
                                          std::string_view fillName = "slate");
    /// A label filling `rect`.
    static platform::Text& Label(
        platform::RectTransform& rect, std::string text, float size,
        platform::HorizontalAlign align = platform::HorizontalAlign::Center,
        std::string_view colourName = "paper");
    /// A child object named `name` stretched over `parent` with a label.
    static platform::Text& LabelChild(
        platform::RectTransform& parent, std::string name, std::string text, float size,
        platform::HorizontalAlign align = platform::HorizontalAlign::Center,
        std::string_view colourName = "paper");
    /// A button with a face colour, a darker lip below it, an outline and a caption in a
    /// child named "Label".
    static platform::Button& MakeButton(platform::RectTransform& parent, std::string name,
                                        std::string caption, platform::Vec2 position,
                                        platform::Vec2 size, std::string_view faceName = "leaf",
                                        std::string_view lipName = "jungle_deep",
                                        float textSize = kMedium);
    /// An image of a sprite at whole-pixel scale `pixelScale` (framebuffer pixels a sprite
    /// pixel), not hit by the pointer.
    static platform::Image& Icon(platform::RectTransform& parent, std::string name,
                                 std::string_view sprite, platform::Vec2 position,
                                 int pixelScale = 1);
    /// Reference units for `pixels` framebuffer pixels at the reference resolution.
    static float Px(float pixels) { return pixels * 3.0f; }
};

}  // namespace ui
