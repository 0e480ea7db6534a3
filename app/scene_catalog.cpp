#include "app/scene_catalog.h"

#include <array>
#include <string_view>

#include "platform/scenes.h"
#include "samples/falling_crates/falling_crates.h"

namespace app {
namespace {

constexpr std::array<std::string_view, 1> kSampleScenes = {"FallingCrates"};

}  // namespace

void RegisterAllScenes() {
    samples::RegisterFallingCratesSample();
}

std::string DefaultStartScene() {
    return "FallingCrates";
}

std::string KnownSceneList() {
    std::string list;
    for (std::string_view name : kSampleScenes) {
        if (!platform::SceneManager::HasScene(name))
            continue;
        if (!list.empty())
            list += ", ";
        list += name;
    }
    return list;
}

void BootGame(const std::string& startScene) {
    platform::SceneManager::LoadScene(startScene);
}

}  // namespace app
