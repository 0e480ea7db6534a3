#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace economy {

/// Which balance of the save record pays for an item.
enum class CurrencyType : std::int32_t { Coin = 0, Gem = 1 };

/// "Coin" or "Gem" (the enumerator's name, as log messages show it).
constexpr std::string_view ToString(CurrencyType type) {
    return type == CurrencyType::Coin ? "Coin" : "Gem";
}

/// The currency named so in asset data, or none.
constexpr std::optional<CurrencyType> CurrencyFromName(std::string_view name) {
    if (name == "Coin") {
        return CurrencyType::Coin;
    }
    if (name == "Gem") {
        return CurrencyType::Gem;
    }
    return std::nullopt;
}

}  // namespace economy
