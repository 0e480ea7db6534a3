#pragma once

#include <cstdint>

#include "platform/objects.h"

namespace hazards {

class Trap;

/// A part of a trap that hurts the player who touches it (through the trap in its parents).
class TrapPartCollidable final : public platform::Component {
public:
    std::int32_t collisionDamage = 1;

    void Awake() override;
    void OnTriggerEnter2D(platform::Collider2D& other) override;

private:
    platform::Handle<Trap> trap_;
};

}  // namespace hazards
