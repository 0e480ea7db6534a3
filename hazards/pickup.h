#pragma once

#include <cstdint>

#include "platform/objects.h"
#include "world/tier_configuration.h"

namespace hazards {

/// A coin or a gem (by its object's tag, "Coin" or "Gem"). Touched by the player it adds an
/// amount drawn from the current tier's range to the run's counter, plays its sound, shows
/// "+n" and removes itself, once, however many of the player's colliders touch it.
class Pickup final : public platform::Component {
public:
    void OnTriggerEnter2D(platform::Collider2D& other) override;

    /// A uniform whole number in [range.min, range.max], both included; never negative.
    static std::int32_t DrawAmount(world::IntRange range);

    bool collected() const { return collected_; }

private:
    bool collected_ = false;
};

}  // namespace hazards
