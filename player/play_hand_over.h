#pragma once

#include "platform/objects.h"

namespace player {

/// Starts play: on its first frame it moves the game from Intro to Play and resets the idle
/// timer. Stands in for the troll's intro cutscene, which will make this hand-over.
class PlayHandOver final : public platform::Component {
public:
    void Start() override;
};

}  // namespace player
