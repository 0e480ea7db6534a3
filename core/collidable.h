#pragma once

#include <cstdint>

namespace platform {
class Collider2D;
}

namespace core {

/// Something that reacts when the player touches one of its parts (traps).
class ICollidable {
public:
    virtual ~ICollidable() = default;
    /// `other` is the collider of the party that touched; `damageAmount` the part's damage.
    virtual void OnCollided(platform::Collider2D& other, std::int32_t damageAmount) = 0;
};

}  // namespace core
