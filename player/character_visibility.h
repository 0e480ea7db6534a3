#pragma once

#include "platform/objects.h"

namespace player {

/// Shows or hides the character's art. The renderer has no depth to move the character out
/// of view along, so its sprite renderers are switched off instead; the summoning light's
/// beam among the character's children is left alone.
class CharacterVisibility {
public:
    CharacterVisibility() = delete;

    static void Set(platform::GameObject& character, bool visible);
    /// True when some of the character's own renderers are on.
    static bool IsVisible(const platform::GameObject& character);
};

}  // namespace player
