#pragma once

#include <vector>

#include "platform/objects.h"
#include "platform/sprites.h"
#include "world/landscape.h"

namespace world {

class SafezoneControl;

/// The scenery of the run: one background per biome (an object named exactly like the biome's
/// asset) with its tier tints, the camera's colour, and the one safe-zone scenery object that
/// is moved forward for every biome.
class LandscapeManager final : public platform::Component, public Landscape {
public:
    std::vector<platform::Handle<platform::GameObject>> landscapeObjs;
    platform::Handle<platform::GameObject> safezoneObj;
    /// The camera whose background takes the tier's colour; none: the main camera.
    platform::Handle<platform::GameObject> cameraObject;
    /// Ground pieces left of the first tile (under the troll's intro), drawn with the first
    /// biome's tile look.
    std::vector<platform::Handle<platform::SpriteRenderer>> startLedge;

    void UpdateLandscape() override;
    void MoveSafezone() override;
    /// Shows the current biome's scenery, tinted for its tier; false when no scenery has the
    /// biome's asset name.
    bool UpdateBackgrounds();
    void UpdateCamColor();
    void UpdateSafezoneHillsides();
    SafezoneControl* safezoneCtl() const;

    void Awake() override;

private:
    platform::Handle<SafezoneControl> safezoneCtl_;
};

}  // namespace world
