#pragma once

#include <array>
#include <string_view>

namespace stats {

/// The eight stat keys: the names `StatManager` stores stats under and that item and blessing
/// assets name in `affectedStat`, so they are part of the asset format.
struct StatNames {
    static constexpr std::string_view maxHealth = "maxHealth";
    static constexpr std::string_view movementSpeed = "movementSpeed";
    static constexpr std::string_view attackRate = "attackRate";
    static constexpr std::string_view attackRange = "attackRange";
    static constexpr std::string_view attackDamage = "attackDamage";
    static constexpr std::string_view critChance = "critChance";
    static constexpr std::string_view critDamage = "critDamage";
    static constexpr std::string_view evasionChance = "evasionChance";

    /// In the order the stats are built.
    static constexpr std::array<std::string_view, 8> all = {maxHealth,   movementSpeed, attackRate,
                                                            attackRange, attackDamage,  critChance,
                                                            critDamage,  evasionChance};
};

}  // namespace stats
