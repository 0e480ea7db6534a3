/*
 * Reads the stored setting on each call; any nonzero value means on.
 */
#include "world/reduce_motion.h"

#include "core/game_settings.h"

namespace world {

bool ReduceMotion::Enabled() {
    return core::GameSettings::GetInt(kKey, 0) != 0;
}

}  // namespace world
