#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace player {

/// The three playable characters; the save record's `selectedCharacter` holds the value.
enum class PlayableClass : std::int32_t { Squirrel = 0, Panther = 1, Goat = 2 };

/// "Squirrel", "Panther", "Goat"; "Unknown" for any other value.
constexpr std::string_view ToString(PlayableClass playableClass) {
    switch (playableClass) {
        case PlayableClass::Squirrel:
            return "Squirrel";
        case PlayableClass::Panther:
            return "Panther";
        case PlayableClass::Goat:
            return "Goat";
    }
    return "Unknown";
}

constexpr std::optional<PlayableClass> PlayableClassFromName(std::string_view name) {
    for (PlayableClass c : {PlayableClass::Squirrel, PlayableClass::Panther, PlayableClass::Goat}) {
        if (ToString(c) == name) {
            return c;
        }
    }
    return std::nullopt;
}

}  // namespace player
