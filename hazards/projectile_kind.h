#pragma once

namespace hazards {

/// Which way a projectile flies.
enum class ProjectileDirection {
    Left = 0,
    Right = 1,
};

/// Whether a projectile stops at its first hit or flies through its targets.
enum class ProjectileType {
    Regular = 0,
    Piercing = 1,
};

}  // namespace hazards
