#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"
#include "platform/sprite_error.h"

namespace platform {

/// One colour of the house palette: the character that stands for it in sprite grids, its
/// name for code and data ("sand", "ink"), and its value.
struct PaletteEntry {
    char key = '?';
    std::string name;
    Color32 colour;
};

/// The house palette: at most `kMaxColours` colours, each with a unique key and name.
/// '.' means transparent in sprite grids and '#' starts a comment, so neither is a key.
class Palette {
public:
    static constexpr int kMaxColours = 32;
    static constexpr char kTransparent = '.';

    Palette() = default;

    /// Parses the palette text format (one `key #rrggbb[aa] name` a line, '#' comments).
    /// Every problem is reported with `file` and the line number; on any error the result
    /// holds no palette.
    static std::optional<Palette> Parse(std::string_view text, std::string_view file,
                                        std::vector<SpriteError>& errors);

    /// Adds a colour; false (and nothing added) if the key or name is taken, the key is
    /// reserved, or the palette is full.
    bool Add(char key, std::string name, Color32 colour);

    /// The colour for a grid character, or nullopt for an unknown key.
    std::optional<Color32> Find(char key) const;
    /// The colour with this name, or nullopt.
    std::optional<Color32> FindByName(std::string_view name) const;
    /// The colour with this name as a linear Color; opaque magenta (and a logged error) if
    /// the name is unknown, so that a typo shows on screen instead of crashing.
    Color Named(std::string_view name) const;

    std::span<const PaletteEntry> Entries() const { return entries_; }
    int Size() const { return static_cast<int>(entries_.size()); }

private:
    std::vector<PaletteEntry> entries_;
    // Grid characters are 7-bit; -1 marks an unused key.
    std::array<std::int8_t, 128> index_ = MakeEmptyIndex();

    static constexpr std::array<std::int8_t, 128> MakeEmptyIndex() {
        std::array<std::int8_t, 128> index{};
        index.fill(-1);
        return index;
    }
};

}  // namespace platform
