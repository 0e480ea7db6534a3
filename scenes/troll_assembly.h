#pragma once

#include <functional>

#include "platform/objects.h"

namespace hazards {
class Troll;
}

namespace scenes {

/// What the run's camera rig and troll are built around.
struct TrollAssemblyDef {
    /// The main camera's object (it gets the camera brain) and the player the views follow.
    platform::Handle<platform::GameObject> camera;
    platform::Handle<platform::GameObject> player;
    /// Half-height of the normal view, in world units.
    float cameraSize = 20.0f / 3.0f;
    /// Where the normal view sits relative to the player.
    platform::Vec2 followOffset{2.0f, 1.5f};
    /// Plays the intro cutscene; without it Play starts on the first frame.
    bool intro = true;
    /// Seconds of idling before the troll comes (0 keeps the idle timer's own value).
    float idleTimeout = 2.0f;
    /// Binds the troll's HUD fades (none: they do nothing).
    std::function<void(float)> showHud;
    std::function<void(float)> hideHud;
};

struct TrollObjects {
    platform::Handle<platform::GameObject> troll;
    platform::Handle<platform::GameObject> followCamera;
    platform::Handle<platform::GameObject> chaseCamera;
    platform::Handle<platform::GameObject> introCamera;
};

/// Builds the run's views (a brain on the main camera, the follow view, the chase view and the
/// intro view) and the troll with its chase animation, hands, light, shake and the intro
/// cutscene: the troll roars at the player, the view shakes, the troll sinks back into the
/// dark and the view blends to the follow camera while the HUD fades in; then Play starts.
/// Input is locked while the intro plays.
TrollObjects BuildTroll(const TrollAssemblyDef& def);

}  // namespace scenes
