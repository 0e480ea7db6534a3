/*
 * Puts the engine's process-wide state into a known start for one benchmark scene, steps it in
 * fixed 1/60 s frames and tears it down again. The constructor sets up the shared services first
 * and then creates the requested stages, which live as long as the object. The frame calls are
 * static and act on that shared state, so they need a live SceneBench.
 */
#include "bench/common/scene_bench.h"

#include <unistd.h>

#include <string>

#include "core/game_manager.h"
#include "core/game_settings.h"
#include "platform/frame.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/persistence.h"
#include "platform/preferences.h"
#include "platform/random.h"

namespace bench {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

}  // namespace

// The process id keeps two simultaneous runs of the same benchmark in separate folders.
SceneBench::SceneBench(std::string_view name, SceneBenchStages stages, int height)
    : folder_(std::filesystem::temp_directory_path() /
              ("tilerun-bench-" + std::string(name) + "-" + std::to_string(::getpid()))),
      framebuffer_(platform::Framebuffer::kDefaultWidth, height) {
    platform::Logger::SetSink([](platform::LogLevel, std::string_view) {});
    std::filesystem::create_directories(folder_);
    platform::DataFolder::SetPath(folder_.string());
    platform::Preferences::Reset();
    // Follows the folder switch and the preferences reset, so the reload sees the fresh state.
    core::GameSettings::Reload();
    platform::Sprites::SetRoot(std::string(TILERUN_SOURCE_DIR) + "/assets");
    platform::Physics2D::ResetForTests();
    platform::Random::SetSeed(7);
    if (stages.physics) {
        physics_.emplace();
    }
    if (stages.tweens) {
        tweens_.emplace();
    }
    if (stages.animators) {
        animators_.emplace();
    }
    // Both stages are given the member framebuffer, which is declared before them and so outlives
    // them.
    if (stages.draw) {
        render_.emplace(framebuffer_);
        ui_.emplace(framebuffer_);
    }
}

SceneBench::~SceneBench() {
    // The scene's objects save as they go, so they go before the folder does.
    platform::ResetRuntime();
    // The error_code overload reports a failed removal instead of throwing, which would end the
    // program from inside a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
    platform::Logger::SetSink(nullptr);
}

void SceneBench::Frame() {
    platform::FrameLoop::Frame(kFrame);
    platform::Input::EndFrame();
}

void SceneBench::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        Frame();
    }
}

void SceneBench::AddGameManager() {
    auto& bootables = platform::GameObject::Create("Bootables");
    platform::DontDestroyOnLoad(bootables);
    bootables.AddComponent<core::GameManager>();
}

}  // namespace bench
