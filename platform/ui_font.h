#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// One character of a pixel font: `width` columns by the font's cell height, row 0 on top.
struct Glyph {
    int width = 0;
    std::vector<std::uint8_t> bits;  ///< cellHeight x width, 1 where the pixel is lit
};

/// A bitmap font of printable ASCII (32..126), authored as text grids in assets/fonts/.
/// Drawn only at whole-number scales so every glyph pixel lands on whole framebuffer pixels.
class PixelFont {
public:
    /// Lowest and highest character the font must define.
    static constexpr char kFirst = 32;
    static constexpr char kLast = 126;

    PixelFont() = default;

    /// Parses the font text format (see assets/fonts/pixel.font). Every character 32..126
    /// must be defined exactly once with `cell` rows of one width. On any problem nothing
    /// is returned and `error` says "file:line: reason".
    static std::optional<PixelFont> Parse(std::string_view text, std::string_view file,
                                          std::string& error);
    /// Reads and parses a font file; a missing file is reported the same way.
    static std::optional<PixelFont> Load(const std::string& path, std::string& error);

    /// The game's font, built into the library from assets/fonts/pixel.font.
    static const PixelFont& Default();

    /// Rows of every glyph, descenders included.
    int CellHeight() const { return cellHeight_; }
    /// Rows from the top of the cell to the baseline (capitals are this tall).
    int Baseline() const { return baseline_; }
    /// Glyph for `c`; characters outside 32..126 draw as '?'.
    const Glyph& GetGlyph(char c) const;
    /// Whether pixel (x, y) of `c`'s glyph is lit, for unscaled coordinates.
    bool Lit(char c, int x, int y) const;

    /// Horizontal distance from one character to the next, in pixels at `scale`. Bold
    /// glyphs are one scaled pixel wider.
    int Advance(char c, int scale, bool bold) const;
    /// Distance between baselines at `scale`, one blank row included.
    int LineHeight(int scale) const { return (cellHeight_ + 1) * scale; }

private:
    int cellHeight_ = 0;
    int baseline_ = 0;
    std::array<Glyph, kLast - kFirst + 1> glyphs_{};
};

}  // namespace platform
