#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "platform/math.h"
#include "platform/objects.h"

namespace player {

/// A simple row of ground tiles for runs assembled without the world generation: flat start
/// tiles, then a walk of quarter-unit steps drawn from the engine's random stream, kept
/// `aheadTiles` beyond the run's step and cleared `keepBehind` tiles behind it. Installs itself
/// as the `TileLookup` source and reports the "tiles" field.
class StandInTiles final : public platform::Component {
public:
    std::int32_t aheadTiles = 16;
    std::int32_t keepBehind = 6;
    std::int32_t startTiles = 4;
    /// Lowest and highest surface height.
    platform::Vec2 heightBounds{-1.0f, 1.5f};
    /// Sprite of every tile.
    const char* sprite = "ground";

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    /// Spawns tiles up to `step` + `aheadTiles` and clears those far behind.
    void Fill(std::int32_t step);
    std::optional<platform::Vec2> TilePosition(std::int32_t step) const;
    std::size_t tileCount() const { return tiles_.size(); }

private:
    struct Entry {
        platform::Handle<platform::GameObject> object;
        platform::Vec2 position;
        bool start = false;
    };
    void Spawn();

    std::map<std::int32_t, Entry> tiles_;
    std::int32_t nextStep_ = 0;
    float height_ = 0.0f;
    int direction_ = 0;
    int runLeft_ = 0;
    int stateReportId_ = -1;
};

}  // namespace player
