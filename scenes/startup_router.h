#pragma once

#include <string_view>

#include "core/store_data.h"
#include "platform/objects.h"

namespace scenes {

/// Where a launch goes from the start scene: the tutorial until it was finished, then the first
/// run until the menu was shown once, then the menu.
std::string_view ChooseStartupScene(const core::StoreData& data);

/// Sends the player on from the start scene, once, after the start scene has been on screen
/// for `holdSeconds` of real time (the start-up splash).
class StartupRouter final : public platform::Component {
public:
    float holdSeconds = 0.5f;

    void Start() override;

private:
    platform::Routine Route();
};

}  // namespace scenes
