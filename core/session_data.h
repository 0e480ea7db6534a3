#pragma once

#include <cstdint>

#include "core/math_helper.h"

namespace core {

/// The counters of the current run. Every set fires its channel with the new value, even when
/// the value did not change; a fresh record fires nothing.
class SessionData {
public:
    /// Index of the tile the player stands on, counted from the run's first tile. Fires onStep.
    std::int32_t step() const { return step_; }
    void set_step(std::int32_t value);
    /// Steps landed while in Play. Fires onScore.
    std::int32_t score() const { return score_; }
    void set_score(std::int32_t value);
    /// Coins picked up in this run. Fires onCoin.
    std::int32_t coin() const { return coin_; }
    void set_coin(std::int32_t value);
    /// Gems picked up in this run. Fires onGem.
    std::int32_t gem() const { return gem_; }
    void set_gem(std::int32_t value);

    void SetStep(std::int32_t value) { set_step(value); }
    void AddStep(std::int32_t amount) { set_step(MathHelper::SaturatingAdd(step_, amount)); }
    void AddScore(std::int32_t amount) { set_score(MathHelper::SaturatingAdd(score_, amount)); }
    /// Adds picked-up coins and reports the collected resource ("pickup").
    void AddCoin(std::int32_t amount);
    /// Adds picked-up gems and reports the collected resource ("gem").
    void AddGem(std::int32_t amount);

private:
    std::int32_t step_ = 0;
    std::int32_t score_ = 0;
    std::int32_t coin_ = 0;
    std::int32_t gem_ = 0;
};

}  // namespace core
