#include "scenes/startup_router.h"

#include "core/game_manager.h"
#include "core/scene_loader.h"
#include "core/scene_name.h"

namespace scenes {

std::string_view ChooseStartupScene(const core::StoreData& data) {
    if (!data.tutorialShown) {
        return core::SceneName::Tutorial;
    }
    if (!data.menuShown) {
        return core::SceneName::Game;
    }
    return core::SceneName::Menu;
}

void StartupRouter::Start() {
    StartRoutine(Route());
}

platform::Routine StartupRouter::Route() {
    if (holdSeconds > 0.0f) {
        co_await platform::WaitForSecondsRealtime{holdSeconds};
    }
    core::SceneLoader::Load(ChooseStartupScene(core::GameManager::Data()));
}

}  // namespace scenes
