/*
 * Keeps a stat's modified value up to date by rebuilding it from the base whenever its modifier
 * list changes.
 */
#include "player/stat.h"

#include <algorithm>
#include <cmath>

namespace player {

std::int32_t Stat::GetIntValue() const {
    // Rounds towards negative infinity: 3.9 gives 3, -0.5 gives -1.
    return static_cast<std::int32_t>(std::floor(modifiedValue_));
}

void Stat::AddModifier(std::shared_ptr<const StatModifier> modifier) {
    if (modifier) {
        modifiers_.push_back(std::move(modifier));
    }
    Recompute();
}

void Stat::RemoveModifier(const StatModifier* modifier) {
    // Matches by address and removes the first match only, so a modifier added twice still applies
    // once afterwards.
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

}  // namespace player
