#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/math.h"
#include "platform/ui_font.h"

namespace platform {

class UiPainter;

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

/// How a block of text is set in its box. Sizes are framebuffer pixels at scale 1.
struct TextSettings {
    const PixelFont* font = nullptr;  ///< null uses PixelFont::Default()
    int scale = 1;                    ///< whole-number pixel scale of every glyph
    bool bold = false;
    HorizontalAlign horizontal = HorizontalAlign::Left;
    VerticalAlign vertical = VerticalAlign::Top;
    /// Break lines at spaces (and inside words longer than the box) to fit the width.
    bool wrap = true;
    /// Drop lines that do not fit the box's height entirely; otherwise they spill over.
    bool truncate = true;
    /// Honour <b>...</b> and <color=#rrggbb[aa]>...</color>; other text is shown as is.
    bool richText = true;
    /// Extra pixels between lines, at scale 1.
    int lineSpacing = 0;

    const PixelFont& Font() const { return font != nullptr ? *font : PixelFont::Default(); }
};

/// One character placed on a line.
struct PlacedGlyph {
    char c = ' ';
    bool bold = false;
    std::optional<Color32> colour;  ///< from markup; none uses the element's colour
    int x = 0;                      ///< from the line's left edge, pixels
};

struct TextLine {
    std::vector<PlacedGlyph> glyphs;
    int width = 0;  ///< lit extent in pixels, no trailing gap
};

/// Text broken into lines for a given width; sizes in pixels.
struct TextLayout {
    std::vector<TextLine> lines;
    int width = 0;   ///< widest line
    int height = 0;  ///< all lines, no gap below the last one

    /// Lays `text` out; `maxWidth` < 0 (or `settings.wrap` false) never wraps.
    static TextLayout Build(std::string_view text, const TextSettings& settings, int maxWidth);
    /// Draws a layout aligned inside `box` (framebuffer pixels), glyphs in `colour`.
    void Draw(UiPainter& painter, RectInt box, const TextSettings& settings, Color32 colour) const;
};

}  // namespace platform
