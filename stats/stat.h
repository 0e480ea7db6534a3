#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "stats/stat_modifier.h"

namespace stats {

/// One number of the character: a base value from the character sheet and the modifiers
/// applied to it, in the order they were added. Readers take the value at the moment they
/// need it, so a modifier added mid-run counts from the next read.
class Stat {
public:
    explicit Stat(float baseValue) : baseValue_(baseValue), modifiedValue_(baseValue) {
        Recompute();
    }

    float GetValue() const { return modifiedValue_; }
    /// The value rounded down: 3.99 gives 3, -0.5 gives -1. Values beyond the int's range
    /// read as its nearest end, NaN as 0.
    std::int32_t GetIntValue() const;
    /// `value` rounded down the way `GetIntValue` reads a stat, for readers that hold only the
    /// number.
    static std::int32_t FloorToInt(float value);
    /// True when the value is above 0.
    bool GetBoolValue() const { return modifiedValue_ > 0.0f; }

    /// Appends `modifier` (duplicates allowed) and recomputes. The stat keeps the modifier
    /// alive while it is in the list.
    void AddModifier(std::shared_ptr<const StatModifier> modifier);
    /// Removes the first entry that is this same object, if any, and recomputes.
    void RemoveModifier(const StatModifier* modifier);

    float baseValue() const { return baseValue_; }
    const std::vector<std::shared_ptr<const StatModifier>>& modifiers() const { return modifiers_; }

private:
    void Recompute();

    float baseValue_;
    float modifiedValue_;
    std::vector<std::shared_ptr<const StatModifier>> modifiers_;
};

}  // namespace stats
