#pragma once

namespace world {

/// The player's "Reduce motion" preference (an integer setting, default 0): when on, camera
/// shakes and screen flashes are skipped.
struct ReduceMotion {
    static constexpr const char* kKey = "ReduceMotion";
    static bool Enabled();
};

}  // namespace world
