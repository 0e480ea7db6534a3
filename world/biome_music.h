#pragma once

#include <cstdint>

#include "platform/objects.h"

namespace world {

/// Tells the sound manager the music of the run's current biome at each biome set-up, so the
/// run plays its first biome's track and fades to the next biome's after each safe zone.
class BiomeMusic final : public platform::Component {
public:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnBiome();

    std::int32_t biomesSeen_ = 0;
};

}  // namespace world
