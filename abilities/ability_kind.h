#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace abilities {

/// The seven kinds of ability a record can name.
enum class AbilityKind {
    BubbleShield,
    CoinDropOnKill,
    HealOnCrit,
    LastStand,
    MagneticAura,
    RageOnLowHealth,
    ShotOnAttack,
};

inline constexpr std::array<AbilityKind, 7> kAllAbilityKinds = {
    AbilityKind::BubbleShield, AbilityKind::CoinDropOnKill, AbilityKind::HealOnCrit,
    AbilityKind::LastStand,    AbilityKind::MagneticAura,   AbilityKind::RageOnLowHealth,
    AbilityKind::ShotOnAttack,
};

/// The kind's name as records write it ("BubbleShield").
std::string_view ToString(AbilityKind kind);
/// The kind named `name` exactly, or none.
std::optional<AbilityKind> AbilityKindFromString(std::string_view name);

}  // namespace abilities
