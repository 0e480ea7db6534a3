#pragma once

#include <cstdint>

#include "core/game_event.h"
#include "core/health_info.h"

namespace platform {
class CanvasGroup;
}
namespace hazards {
class EnemyHealth;
}

namespace core {

/// A fadeable group of interface elements (opacity, interactable, input blocking), as `UIGame`
/// shows and hides it. Compared by identity; valid for the length of the notification.
using PanelHandle = platform::CanvasGroup*;

/// Every game-wide channel. The channels live for the whole process and are shared by all
/// scenes, so a component that subscribes must unsubscribe (same receiver, same handler)
/// before it goes away; most do so in OnEnable/OnDisable.
struct Events {
    /// A jump actually starts (alive, grounded, not already jumping).
    static inline constinit GameEvent<> onJump;
    /// An attack passed its cooldown, before the hit test.
    static inline constinit GameEvent<> onAttack;
    /// The grounded player raises the guard.
    static inline constinit GameEvent<> onDefense;
    /// Avoidable damage met a raised guard.
    static inline constinit GameEvent<> onBlock;
    /// The player's health changed to a different clamped value.
    static inline constinit GameEvent<const HealthInfo&> onHealth;
    /// A critical roll succeeded.
    static inline constinit GameEvent<> onCriticalHit;
    /// The player died, before the game-over panel shows.
    static inline constinit GameEvent<> onGameOver;
    /// An enemy dies; carries the dying enemy.
    static inline constinit GameEvent<hazards::EnemyHealth*> onEnemyDeath;
    /// New coin balance of the save record.
    static inline constinit GameEvent<std::int32_t> onTotalCoins;
    /// New gem balance of the save record.
    static inline constinit GameEvent<std::int32_t> onTotalGems;
    /// New high score.
    static inline constinit GameEvent<std::int32_t> onHighScore;
    /// New step of the run (every set, changed or not).
    static inline constinit GameEvent<std::int32_t> onStep;
    /// New score of the run.
    static inline constinit GameEvent<std::int32_t> onScore;
    /// The run's coin count.
    static inline constinit GameEvent<std::int32_t> onCoin;
    /// The run's gem count.
    static inline constinit GameEvent<std::int32_t> onGem;
    /// The first biome was laid out, or the biome changed.
    static inline constinit GameEvent<> onBiome;
    /// Play was entered from Intro or Safezone.
    static inline constinit GameEvent<> onStepIntoBiome;
    /// The player touched a checkpoint tile.
    static inline constinit GameEvent<> onCheckpointReached;
    /// The player entered a safe zone.
    static inline constinit GameEvent<> onSafezoneReached;
    /// The safe-zone reward was chosen.
    static inline constinit GameEvent<> onRewardGranted;
    /// A panel starts to show (before its fade-in).
    static inline constinit GameEvent<PanelHandle> onPanelShow;
    /// A panel's fade-in ended and its caller gave no completion of its own.
    static inline constinit GameEvent<PanelHandle> onPanelShown;
    /// A panel starts to hide (before its fade-out).
    static inline constinit GameEvent<PanelHandle> onPanelHide;
    /// A panel's fade-out ended and its caller gave no completion of its own.
    static inline constinit GameEvent<PanelHandle> onPanelHidden;
};

}  // namespace core
