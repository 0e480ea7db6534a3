#pragma once

#include <string_view>

namespace core {

/// The scenes the game loads by name. The start scene is "Boot".
struct SceneName {
    static constexpr std::string_view Boot = "Boot";
    static constexpr std::string_view Menu = "Menu";
    static constexpr std::string_view Game = "Game";
    static constexpr std::string_view Tutorial = "Tutorial";
};

}  // namespace core
