#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/math.h"

namespace player {

/// Where the tile registered for a step stands (its walking surface), as the landing needs
/// it. The run installs the source: the world generation's tile register, or a stand-in row.
class TileLookup {
public:
    using Source = std::function<std::optional<platform::Vec2>(std::int32_t step)>;

    TileLookup() = delete;

    static void SetSource(Source source) { source_ = std::move(source); }
    /// The tile's position, or none when no tile is registered for `step` (or no source).
    static std::optional<platform::Vec2> TilePosition(std::int32_t step) {
        return source_ ? source_(step) : std::nullopt;
    }

private:
    static inline Source source_;
};

}  // namespace player
