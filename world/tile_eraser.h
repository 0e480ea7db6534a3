#pragma once

#include <cstdint>

#include "platform/objects.h"

namespace world {

/// Sweeps behind the player: keeps its object `distanceBehind` tiles behind the run's step, so
/// that its trigger collider touches (and the tiles remove) the tiles left behind. The object
/// must be tagged "Eraser" and carry a dynamic rigidbody with gravity scale 0 (a kinematic body
/// would never touch the static tiles) and a trigger collider; `CreateTileEraser` builds one.
class TileEraser : public platform::Component {
public:
    float distanceBehind = 8.0f;

    void Update() override;
    /// Places the eraser for `step` now.
    void Follow(std::int32_t step);
};

/// An eraser object ready to use: tagged, with its body, a tall trigger box and a `TileEraser`.
platform::GameObject& CreateTileEraser(float distanceBehind = 8.0f);

}  // namespace world
