/*
 * Turns tiers into Roman numerals, with the tier overloads ending in the integer one.
 */
#include "world/tier_level.h"

#include <array>
#include <utility>

namespace world {

std::string TierLevelExtensions::ToDisplayName(TierLevel tier) {
    return "Tier " + ToRoman(tier);
}

std::string TierLevelExtensions::ToRoman(TierLevel tier) {
    // Tier values start at 0 and numerals at 1.
    return ToRoman(static_cast<int>(tier) + 1);
}

std::string TierLevelExtensions::ToRoman(int number) {
    // The values must stay in descending order; without pairs such as 4, the loop would write IIII
    // for IV.
    static constexpr std::array<std::pair<int, const char*>, 13> kTable{{
        {1000, "M"},
        {900, "CM"},
        {500, "D"},
        {400, "CD"},
        {100, "C"},
        {90, "XC"},
        {50, "L"},
        {40, "XL"},
        {10, "X"},
        {9, "IX"},
        {5, "V"},
        {4, "IV"},
        {1, "I"},
    }};
    std::string numeral;
    for (const auto& [value, symbol] : kTable) {
        // 14 takes X and leaves 4, which takes IV: XIV.
        while (number >= value) {
            numeral += symbol;
            number -= value;
        }
    }
    return numeral;
}

}  // namespace world
