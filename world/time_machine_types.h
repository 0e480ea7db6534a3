#pragma once

#include <cstdint>

namespace world {

/// When a cutscene jump clip jumps.
enum class TimeMachineCondition : std::int32_t {
    Always = 0,
    Never = 1,
    ConditionalNotMet = 2,
    ConditionalMet = 3,
};

/// What a cutscene control clip does.
enum class TimeMachineAction : std::int32_t {
    Marker = 0,
    JumpToTime = 1,
    JumpToMarker = 2,
    Pause = 3,
};

}  // namespace world
