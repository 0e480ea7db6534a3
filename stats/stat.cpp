#include "stats/stat.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace stats {

std::int32_t Stat::GetIntValue() const {
    return FloorToInt(modifiedValue_);
}

std::int32_t Stat::FloorToInt(float value) {
    // Stacked multipliers can push a value past what an int holds, and converting such a
    // float (or NaN) is undefined: hold it at the int's ends instead, NaN reading as 0.
    const float floored = std::floor(value);
    if (std::isnan(floored)) {
        return 0;
    }
    constexpr float kLowest = static_cast<float>(std::numeric_limits<std::int32_t>::min());
    // 2^31 exactly: every float below it converts.
    constexpr float kAbove = -kLowest;
    if (floored >= kAbove) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (floored <= kLowest) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(floored);
}

void Stat::AddModifier(std::shared_ptr<const StatModifier> modifier) {
    if (modifier) {
        modifiers_.push_back(std::move(modifier));
    }
    Recompute();
}

void Stat::RemoveModifier(const StatModifier* modifier) {
    const auto it = std::find_if(modifiers_.begin(), modifiers_.end(),
                                 [modifier](const auto& entry) { return entry.get() == modifier; });
    if (it != modifiers_.end()) {
        modifiers_.erase(it);
    }
    Recompute();
}

void Stat::Recompute() {
    // Modifiers apply in the order they were added: a multiplier scales what came before it.
    float value = baseValue_;
    for (const auto& modifier : modifiers_) {
        value = modifier->Apply(value, baseValue_);
    }
    modifiedValue_ = value;
}

}  // namespace stats
