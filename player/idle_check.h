#pragma once

namespace player {

/// How long the player has not jumped, on the game clock. Process-wide: it survives scene
/// loads. Every jump start and every fresh entry into Play report an action; the troll's chase
/// reads `IsIdle`.
class IdleCheck {
public:
    IdleCheck() = delete;

    /// Seconds without an action after which the player counts as idle.
    static inline float Timeout = 2.0f;
    /// Game-clock seconds of the last reported action.
    static inline float lastAction = 0.0f;

    static void ReportAction();
    /// True when strictly more than `Timeout` seconds passed since the last action.
    static bool IsIdle();
};

}  // namespace player
