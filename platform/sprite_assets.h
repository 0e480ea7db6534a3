#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sprite_error.h"
#include "platform/sprite_palette.h"
#include "platform/sprite_sheet.h"

namespace platform {

/// The process-wide sprite cache. Sprites are read from `<root>/sprites/<name>.sprite` the
/// first time they are asked for and kept until `Clear()`; the pointers handed out stay
/// valid until then. A sprite that cannot be loaded is logged once (file, line, reason) and
/// answered with nullptr from then on, which renderers draw as nothing.
class Sprites {
public:
    /// The assets folder (holding palette.txt and sprites/). Default "assets", relative to
    /// the working directory. Changing it clears the cache; setting the same root keeps it.
    static void SetRoot(std::string root);
    static const std::string& Root();

    /// The house palette from `<root>/palette.txt`, loaded on first use. If it cannot be
    /// read the errors are logged and an empty palette is used (every sprite then fails).
    static const Palette& palette();

    /// A sprite by name: "crate" is the first frame of crate.sprite, "hero:2" its third.
    static const Sprite* Load(std::string_view name);
    /// Every frame of a sheet, in order; empty if it cannot be loaded.
    static std::span<const Sprite> LoadFrames(std::string_view name);
    static const SpriteSheet* LoadSheet(std::string_view name);

    /// Adds a sheet built in code (effects, tests) under its name, replacing any cached one
    /// of that name (whose frames stay valid until `Clear`); returns its first frame.
    static const Sprite* Add(SpriteSheet sheet);

    /// Loads every sprite in `<root>/sprites/` and checks every sprite library there, and
    /// returns all problems found, so that a broken asset is reported at start rather than
    /// when it is first drawn.
    static std::vector<SpriteError> LoadAll();

    /// Forgets every cached sprite and the palette. Outstanding pointers dangle afterwards.
    static void Clear();
};

}  // namespace platform
