#pragma once

namespace abilities {

/// The object templates the abilities create: the player's own shot ("player_shot"), which
/// flies right and hurts what stands on the enemies' layer.
class AbilityTemplates {
public:
    AbilityTemplates() = delete;

    /// Registers (or re-registers) every template; safe to call for every run.
    static void Register();
};

}  // namespace abilities
