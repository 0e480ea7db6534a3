// One frame of the Menu scene with the home page and the character picker drawn into the
// 360x640 framebuffer: standing still, and while the picker slides between characters.
// Budget: 1 ms median.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/game_manager.h"
#include "core/game_settings.h"
#include "platform/animation.h"
#include "platform/frame.h"
#include "platform/framebuffer.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/objects.h"
#include "platform/persistence.h"
#include "platform/preferences.h"
#include "platform/scenes.h"
#include "platform/sprites.h"
#include "platform/ui.h"
#include "scenes/menu_assembly.h"
#include "ui/character_slider.h"
#include "ui/popup_factory.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

/// The Menu scene as the app shows it, past its intro with the home page on screen.
class BenchMenu {
public:
    BenchMenu()
        : folder_(std::filesystem::temp_directory_path() /
                  ("tilerun-bench-menu-" + std::to_string(::getpid()))),
          render_(framebuffer_),
          ui_(framebuffer_) {
        platform::Logger::SetSink([](platform::LogLevel, std::string_view) {});
        std::filesystem::create_directories(folder_);
        platform::DataFolder::SetPath(folder_.string());
        platform::Preferences::Reset();
        core::GameSettings::Reload();
        platform::Sprites::SetRoot(std::string(TILERUN_SOURCE_DIR) + "/assets");
        platform::FrameLoop::AddStage(platform::FrameSlot::Animation, animators_);
        auto& bootables = platform::GameObject::Create("Bootables");
        platform::DontDestroyOnLoad(bootables);
        bootables.AddComponent<core::GameManager>();
        ui::RegisterPopupTemplates();
        scenes::RegisterMenuTemplates();
        platform::SceneManager::Register("Menu", [] { scenes::AssembleMenu({.autoplay = false}); });
        platform::SceneManager::LoadScene("Menu");
        for (int i = 0; i < 180; ++i) {
            Frame();
        }
    }
    ~BenchMenu() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
        platform::Logger::SetSink(nullptr);
    }

    void Frame() {
        platform::FrameLoop::Frame(kFrame);
        platform::Input::EndFrame();
    }

private:
    std::filesystem::path folder_;
    platform::ScopedRuntime runtime_;
    platform::AnimatorStage animators_;
    platform::Framebuffer framebuffer_;
    platform::RenderStage render_;
    platform::UiFrameStages ui_;
};

void BM_MenuHomeFrame(benchmark::State& state) {
    BenchMenu menu;
    for (auto _ : state) {
        menu.Frame();
    }
}
BENCHMARK(BM_MenuHomeFrame)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true);

void BM_MenuHomeFramePickerSliding(benchmark::State& state) {
    BenchMenu menu;
    auto* slider = platform::FindObjectOfType<ui::CharacterSlider>();
    int frame = 0;
    for (auto _ : state) {
        // A new slide every 20 frames, back and forth along the row.
        if (slider != nullptr && frame % 20 == 0) {
            if (slider->CurrentIndex() + 1 < slider->ItemCount()) {
                slider->NextItem();
            } else {
                slider->SetSelectedItem(0);
            }
        }
        ++frame;
        menu.Frame();
    }
}
BENCHMARK(BM_MenuHomeFramePickerSliding)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
