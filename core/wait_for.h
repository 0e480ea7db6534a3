#pragma once

#include <string_view>

#include "platform/routines.h"

namespace core {

struct WaitFor {
    /// The error of a wait for fewer than one frame.
    static constexpr std::string_view kFramesError =
        "ArgumentOutOfRangeException: Cannot wait for less that 1 frame (Parameter 'frameCount')";

    /// A routine that lets exactly `frameCount` frames pass. With fewer than 1 it fails when
    /// first advanced: the error above is logged and the routine ends without waiting, and a
    /// routine awaiting it stops as well.
    static platform::Routine Frames(int frameCount);
};

}  // namespace core
