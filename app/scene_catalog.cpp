#include "app/scene_catalog.h"

#include <array>
#include <string_view>

#include "core/bootloader.h"
#include "platform/scenes.h"
#include "samples/falling_crates/falling_crates.h"
#include "samples/widget_gallery/widget_gallery.h"
#include "samples/world_walk/world_walk.h"
#include "scenes/register_scenes.h"

namespace app {
namespace {

// The game's own scenes first, then the engine samples.
constexpr std::array<std::string_view, 7> kScenes = {
    "Boot", "Tutorial", "Menu", "Game", "FallingCrates", "WidgetGallery", "WorldWalk"};

}  // namespace

void RegisterAllScenes() {
    scenes::RegisterGameScenes();
    samples::RegisterFallingCratesSample();
    samples::RegisterWidgetGallerySample();
    samples::RegisterWorldWalkSample();
}

std::string DefaultStartScene() {
    return "Boot";
}

std::vector<std::string> KnownScenes() {
    std::vector<std::string> names;
    for (std::string_view name : kScenes) {
        if (platform::SceneManager::HasScene(name))
            names.emplace_back(name);
    }
    return names;
}

void BootGame(const std::string& startScene) {
    // The application-wide managers exist before the first scene, whichever scene that is.
    core::Bootloader::Execute();
    platform::SceneManager::LoadScene(startScene);
}

}  // namespace app
