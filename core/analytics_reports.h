#pragma once

#include <cstdint>
#include <string_view>

#include "core/damage_info.h"
#include "core/game_event.h"

namespace core {

/// What the game reports to its analytics, raised where it happens. The analytics manager
/// listens; with nobody listening (tests, tools) a report costs nothing.
struct AnalyticsReports {
    /// A change of the saved coin or gem balance: its amount (negative when spent), "coin" or
    /// "gem", and what caused it ("shop", "gameplay", "continue_fee", ...).
    struct BalanceChange {
        std::int32_t amount = 0;
        std::string_view currency;
        std::string_view source;
    };
    /// A coin or gem picked up during a run.
    struct ResourceCollected {
        std::string_view type;
        std::int32_t amount = 0;
        std::string_view source;
    };
    /// A hit that lowered the player's health, with the health after it.
    struct DamageTaken {
        std::int32_t currentHealth = 0;
        const DamageInfo& damage;
    };

    /// A screen was shown ("Pause", "GameOver").
    static inline constinit GameEvent<std::string_view> onScreenView;
    static inline constinit GameEvent<const BalanceChange&> onBalanceUpdated;
    static inline constinit GameEvent<const ResourceCollected&> onResourceCollected;
    /// The game's status: "play", "pause", "resume", "restart", "quit", "app_suspend",
    /// "app_resume_from_suspend", "app_quit".
    static inline constinit GameEvent<std::string_view> onGameStatus;
    static inline constinit GameEvent<const DamageTaken&> onDamageTaken;
};

}  // namespace core
