#pragma once

#include <functional>

#include "platform/objects.h"

namespace world {
class SafezoneControl;
}

namespace scenes {

/// What the run's scenery is built around and what its safe zone calls.
struct LandscapeDef {
    /// The procedural manager's object: the landscape manager joins it.
    platform::Handle<platform::GameObject> world;
    platform::Handle<platform::GameObject> camera;
    platform::Handle<platform::GameObject> player;
    std::function<void(float)> showHud;
    std::function<void(float)> hideHud;
    std::function<void(bool)> setInputLock;
    std::function<void(float)> showRewardPanel;
    /// Loops of the chest section before the chest opens by itself.
    int requiredLoopCount = 3;
};

struct LandscapeObjects {
    platform::Handle<platform::GameObject> scenery;
    platform::Handle<world::SafezoneControl> safezone;
    platform::Handle<platform::GameObject> chest;
};

/// Builds the backgrounds of every biome (a far layer tinted by the tier, a middle layer,
/// glimmers from the second tier on, each repeating with parallax), the ground left of the
/// first tile, and the safe zone: hillsides, the chest with the biome's shard over it, the
/// hint shown to an idle player, and its cutscene (the player is walked to the chest, the
/// chest section loops until the chest is opened by a tap or by itself).
LandscapeObjects BuildLandscape(const LandscapeDef& def);

}  // namespace scenes
