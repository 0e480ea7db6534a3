#pragma once

namespace hazards {

/// What an enemy is doing; the animator's int "Aggro" mirrors it, and 3 there means dead.
enum class EnemyState {
    Idle = 0,
    Aggro = 1,
    Attack = 2,
};

/// The animator's "Aggro" value of a dead enemy.
inline constexpr int kEnemyDeadAnimation = 3;

}  // namespace hazards
