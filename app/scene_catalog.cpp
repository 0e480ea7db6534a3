#include "app/scene_catalog.h"

#include <array>
#include <string_view>

#include "platform/scenes.h"
#include "samples/falling_crates/falling_crates.h"
#include "samples/widget_gallery/widget_gallery.h"

namespace app {
namespace {

constexpr std::array<std::string_view, 2> kSampleScenes = {"FallingCrates", "WidgetGallery"};

}  // namespace

void RegisterAllScenes() {
    samples::RegisterFallingCratesSample();
    samples::RegisterWidgetGallerySample();
}

std::string DefaultStartScene() {
    return "FallingCrates";
}

std::vector<std::string> KnownScenes() {
    std::vector<std::string> names;
    for (std::string_view name : kSampleScenes) {
        if (platform::SceneManager::HasScene(name))
            names.emplace_back(name);
    }
    return names;
}

void BootGame(const std::string& startScene) {
    platform::SceneManager::LoadScene(startScene);
}

}  // namespace app
