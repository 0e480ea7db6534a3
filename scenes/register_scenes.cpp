#include "scenes/register_scenes.h"

#include "analytics/analytics_manager.h"
#include "analytics/service_start_up.h"
#include "audio/music_crossfader.h"
#include "audio/scene_sound_bank.h"
#include "audio/sound_manager.h"
#include "core/bootloader.h"
#include "core/force_culture.h"
#include "core/game_manager.h"
#include "core/scene_name.h"
#include "core/transition_manager.h"
#include "economy/ads_initializer.h"
#include "platform/scenes.h"
#include "scenes/menu_assembly.h"
#include "scenes/prologue_view.h"
#include "scenes/run_assembly.h"
#include "scenes/scene_backdrop.h"
#include "scenes/startup_router.h"
#include "scenes/transition_view.h"
#include "scenes/tutorial_assembly.h"
#include "ui/popup_factory.h"
#include "ui/save_notice.h"
#include "world/biome_music.h"

namespace scenes {
namespace {

void BuildBootables(platform::GameObject& root) {
    // The culture first, so nothing formats a number before it is fixed.
    root.AddComponent<core::ForceCulture>();
    root.AddComponent<core::GameManager>();
    auto& transitions = root.AddComponent<core::TransitionManager>();
    transitions.transitionTemplate = "Transition";
    // The crossfader sits on a child so the manager finds it when it awakes.
    auto& music = platform::GameObject::Create("Music", &root.transform());
    music.AddComponent<audio::MusicCrossfader>().CreateDefaultSources();
    root.AddComponent<audio::SoundManager>();
    // Consent first, so the services never run a frame without it.
    root.AddComponent<analytics::ConsentManager>();
    root.AddComponent<analytics::CloudServicesManager>();
    root.AddComponent<analytics::SecondaryAnalyticsLauncher>();
    root.AddComponent<analytics::AnalyticsManager>();
    // The advertisement service is local (see platform/ads.h); these ids only name the game to it.
    auto& ads = root.AddComponent<economy::AdsInitializer>();
    ads.androidGameId = "tilerun-local-android";
    ads.iOSGameId = "tilerun-local-ios";
    // The notice is a canvas of its own beside the start-up objects, living as long as they do.
    ui::BuildSaveNotice();
}

// The scene's sounds: effects from `bank`, and its default music.
platform::GameObject& AddSceneSound(const char* bank) {
    auto& object = platform::GameObject::Create("Scene Sound");
    object.AddComponent<audio::SceneSoundBank>().soundBank = bank;
    return object;
}

}  // namespace

void RegisterGameScenes() {
    platform::Templates::Register(std::string(core::Bootloader::TemplateName), BuildBootables);
    platform::Templates::Register("Transition", BuildTransitionOverlay);
    ui::RegisterPopupTemplates();
    RegisterMenuTemplates();

    platform::SceneManager::Register(std::string(core::SceneName::Boot), [] {
        BuildSceneBackdrop("Boot", platform::Color{0.05f, 0.05f, 0.08f, 1.0f});
        auto& router = platform::GameObject::Create("Startup").AddComponent<StartupRouter>();
        router.prologue = platform::Handle<onboarding::PrologueManager>(&BuildPrologue());
    });
    platform::SceneManager::Register(std::string(core::SceneName::Tutorial), [] {
        AddSceneSound("tutorial");
        BuildTutorial();
    });
    platform::SceneManager::Register(std::string(core::SceneName::Menu), [] {
        AddSceneSound("menu");
        AssembleMenu();
    });
    // The run brings its own following camera, so the Game scene has no backdrop.
    platform::SceneManager::Register(std::string(core::SceneName::Game), [] {
        AddSceneSound("game").AddComponent<world::BiomeMusic>();
        AssembleRun();
        ui::BuildPopupLayer();
    });
}

}  // namespace scenes
