#pragma once

#include <string_view>

#include "core/store_data.h"
#include "platform/objects.h"

namespace scenes {

/// Where a launch goes from the start scene: the tutorial until it was finished, then the first
/// run until the menu was shown once, then the menu.
std::string_view ChooseStartupScene(const core::StoreData& data);

/// Sends the player on from the start scene, once, when the scene starts.
class StartupRouter final : public platform::Component {
public:
    void Start() override;
};

}  // namespace scenes
