#pragma once

#include <string>

#include "platform/math.h"
#include "platform/objects.h"
#include "world/tile_kind.h"

namespace world {

/// One registered tile: its object (which may have been destroyed since) and what it was when
/// registered, so that the register can still be reported after the eraser took the object.
struct TileData {
    platform::Handle<platform::GameObject> tileObject;
    /// World position at the moment of registration.
    platform::Vec2 tilePosition;
    TileKind kind = TileKind::Base;
    /// Template name of the entity the tile carries, or "".
    std::string entity;

    platform::Vec2 GetPosition() const { return tilePosition; }
};

}  // namespace world
