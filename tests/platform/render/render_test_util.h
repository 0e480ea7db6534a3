#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/framebuffer.h"
#include "platform/sprite_sheet.h"

namespace render_test {

/// Opaque colours the pictures' legends use.
namespace colours {
inline constexpr platform::Color32 kBlack{0, 0, 0, 255};
inline constexpr platform::Color32 kRed{200, 0, 0, 255};
inline constexpr platform::Color32 kGreen{0, 200, 0, 255};
inline constexpr platform::Color32 kBlue{0, 0, 255, 255};
inline constexpr platform::Color32 kWhite{255, 255, 255, 255};
}  // namespace colours

/// Builds a sprite from rows of legend characters ('.' transparent), row 0 on top.
inline platform::Sprite MakeSprite(const std::vector<std::string>& rows,
                                   const std::map<char, platform::Color32>& legend,
                                   platform::Vec2 pivot, float ppu = 16.0f) {
    std::vector<platform::Color32> pixels;
    for (const auto& row : rows) {
        for (char c : row) {
            pixels.push_back(c == '.' ? platform::Color32{0, 0, 0, 0} : legend.at(c));
        }
    }
    return platform::Sprite("test", static_cast<int>(rows.front().size()),
                            static_cast<int>(rows.size()), std::move(pixels), pivot, ppu);
}

/// Renders the framebuffer as rows of legend characters ('?' for a colour not in it), so
/// that a failing comparison prints a picture.
inline std::vector<std::string> Picture(const platform::Framebuffer& fb,
                                        const std::map<char, platform::Color32>& legend) {
    std::vector<std::string> rows;
    for (int y = 0; y < fb.Height(); ++y) {
        std::string row;
        for (int x = 0; x < fb.Width(); ++x) {
            char found = '?';
            for (const auto& [key, colour] : legend) {
                if (fb.At(x, y) == colour) {
                    found = key;
                    break;
                }
            }
            row += found;
        }
        rows.push_back(row);
    }
    return rows;
}

}  // namespace render_test
