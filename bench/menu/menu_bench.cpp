// One frame of the Menu scene with the home page and the character picker drawn into the
// 360x640 framebuffer: standing still, and while the picker slides between characters.
// Budget: 1 ms median.
#include <benchmark/benchmark.h>

#include "bench/common/scene_bench.h"
#include "platform/objects.h"
#include "platform/scenes.h"
#include "scenes/menu_assembly.h"
#include "ui/character_slider.h"
#include "ui/popup_factory.h"

namespace {

/// The Menu scene as the app shows it, past its intro with the home page on screen.
class BenchMenu {
public:
    BenchMenu() : bench_("menu", {.animators = true, .draw = true}) {
        bench::SceneBench::AddGameManager();
        ui::RegisterPopupTemplates();
        scenes::RegisterMenuTemplates();
        platform::SceneManager::Register("Menu", [] { scenes::AssembleMenu({.autoplay = false}); });
        platform::SceneManager::LoadScene("Menu");
        bench::SceneBench::Frames(180);
    }

    void Frame() { bench::SceneBench::Frame(); }

private:
    bench::SceneBench bench_;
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
