#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/sprite_error.h"
#include "platform/sprite_palette.h"
#include "platform/sprite_sheet.h"

namespace platform {

/// Reads the sprite text format (see assets/sprites/README.md): a small `key: value` header,
/// then `pixels:` and one text row per pixel row, one palette key a pixel, '.' transparent.
class SpriteLoader {
public:
    /// The largest grid side accepted, so that a corrupt file cannot ask for gigabytes.
    static constexpr int kMaxSide = 2048;
    /// Errors reported per file before the loader gives up listing them.
    static constexpr int kMaxErrors = 20;

    /// Parses one sprite file's text. Every problem is appended to `errors` with `file` and
    /// its line; any problem means no sheet is returned. Never throws.
    static std::optional<SpriteSheet> Parse(std::string_view text, std::string_view file,
                                            const Palette& palette,
                                            std::vector<SpriteError>& errors);
};

}  // namespace platform
