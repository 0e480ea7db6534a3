#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bench/common/allocation_counter.h"
#include "platform/application.h"
#include "platform/input.h"
#include "platform/objects.h"
#include "platform/ui.h"

// Measured (release, one core of a shared machine): 650 us to lay out and draw 100 widgets,
// 80 us for an Update with a drag; neither allocates once warmed up.

namespace platform {
namespace {

// Allocations per iteration of the timed loop, as a benchmark counter.
void CountAllocations(benchmark::State& state, long before) {
    // kAvgIterations makes the library divide the total by the iteration count, so 50 allocations
    // over 100 passes show as 0.5. Call this right after the loop, since anything allocated in
    // between is counted too.
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
}

// A full 1080x1920 screen of 100 widgets: a header, a 4x5 grid of labelled buttons, a
// vertical list of toggles with labels inside a scroll view, a slider, filled bars and a
// cut-out overlay, as a busy menu would have.
class GalleryScene {
public:
    GalleryScene() {
        // Global state is reset before the first object is created, because the library may call a
        // benchmark function several times and each call builds the scene anew.
        ResetRuntime();
        Screen::SetSize(1080, 1920);
        EventSystem::Reset();
        Input::Reset();
        GameObject& root = GameObject::Create("Canvas");
        Canvas& canvas = root.AddComponent<Canvas>();
        RectTransform& top = canvas.rectTransform();
        Add<Image>(top, "background", {0, 0}, {1080, 1920}).SetColor({0.1f, 0.1f, 0.2f, 1});
        Text& title = Add<Text>(top, "title", {0, 840}, {1000, 120});
        title.SetText("<b>WIDGETS</b> benchmark");
        title.fontSize = 60;
        title.horizontalAlign = HorizontalAlign::Center;
        widgets_ += 2;

        RectTransform& grid = Rect(top, "grid", {0, 300}, {1000, 800});
        GridLayoutGroup& layout = grid.gameObject().AddComponent<GridLayoutGroup>();
        // Four cells and three gaps take 4 * 230 + 3 * 20 = 980 of the 1000 width, so a fifth
        // would not fit; five rows take 5 * 140 + 4 * 20 = 780 of 800.
        layout.cellSize = {230, 140};
        layout.spacing = {20, 20};
        for (int i = 0; i < 20; ++i) {
            RectTransform& cell = Rect(grid, "button", {0, 0}, {10, 10});
            cell.gameObject().AddComponent<Image>().SetColor({0.3f, 0.5f, 0.8f, 1});
            cell.gameObject().AddComponent<Button>();
            Text& label = Add<Text>(cell, "label", {0, 0}, {200, 60});
            label.SetText("Item " + std::to_string(i));
            label.horizontalAlign = HorizontalAlign::Center;
            label.verticalAlign = VerticalAlign::Middle;
            widgets_ += 2;
        }

        RectTransform& view = Rect(top, "scroll", {0, -400}, {1000, 700});
        view.gameObject().AddComponent<Image>().SetColor({0, 0, 0, 0.5f});
        ScrollRect& scroll = view.gameObject().AddComponent<ScrollRect>();
        RectTransform& content = Rect(view, "content", {0, 0}, {0, 0});
        // Anchored along the whole top edge of the view with the pivot at its own top, so a zero
        // size delta gives the view's width and added height extends downwards.
        content.SetAnchors({0, 1}, {1, 1});
        content.SetPivot({0.5f, 1});
        VerticalLayoutGroup& list = content.gameObject().AddComponent<VerticalLayoutGroup>();
        list.spacing = 10;
        list.childControlWidth = true;
        list.childForceExpandWidth = true;
        ContentSizeFitter& fit = content.gameObject().AddComponent<ContentSizeFitter>();
        fit.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
        scroll.SetContent(&content);
        widgets_ += 2;
        ToggleGroup& group = content.gameObject().AddComponent<ToggleGroup>();
        // 22 rows of 90 with 21 gaps of 10 make 2190, about three times the view's height of 700,
        // so the list has something to scroll.
        for (int i = 0; i < 22; ++i) {
            RectTransform& row = Rect(content, "row", {0, 0}, {1000, 90});
            row.gameObject().AddComponent<Image>().SetColor({0.2f, 0.2f, 0.2f, 1});
            Toggle& toggle = row.gameObject().AddComponent<Toggle>();
            toggle.SetGroup(&group);
            Text& label = Add<Text>(row, "label", {0, 0}, {900, 60});
            label.SetText("A longer row label that wraps when it must, number " +
                          std::to_string(i));
            widgets_ += 2;
        }

        RectTransform& sliderRect = Rect(top, "slider", {0, -820}, {900, 60});
        sliderRect.gameObject().AddComponent<Image>();
        Slider& slider = sliderRect.gameObject().AddComponent<Slider>();
        RectTransform& fill = Rect(sliderRect, "fill", {0, 0}, {0, 0});
        fill.Stretch();
        fill.gameObject().AddComponent<Image>().SetColor({0.9f, 0.6f, 0.1f, 1});
        slider.SetFillRect(&fill);
        slider.SetValue(0.4f);
        widgets_ += 2;

        HighlightPulse& pulse = Add<HighlightPulse>(top, "pulse", {0, 0}, {0, 0});
        pulse.Play(sliderRect);
        Text& footer = Add<Text>(top, "footer", {0, -900}, {1000, 60});
        footer.SetText("v0.1.0");
        footer.horizontalAlign = HorizontalAlign::Right;
        Image& badge = Add<Image>(top, "badge", {480, 880}, {90, 90});
        badge.SetColor({1, 0.2f, 0.2f, 1});
        widgets_ += 3;

        for (int i = 0; i < 6; ++i) {
            // Centres run from -450 to 450 in steps of 180, leaving 30 between bars; the fills go
            // from 0.15 to 0.9, so no bar is empty or full.
            Image& bar = Add<Image>(top, "bar", {-450.0f + 180 * i, -700}, {150, 150});
            bar.type = ImageType::Filled;
            bar.fillMethod = FillMethod::Radial360;
            bar.SetFillAmount(0.15f * (i + 1));
            widgets_ += 1;
        }
        RectTransform& overlay = Rect(top, "overlay", {0, 0}, {0, 0});
        overlay.Stretch();
        overlay.gameObject().AddComponent<CutoutMask>().FitTo(&grid);
        widgets_ += 1;
    }
    ~GalleryScene() { ResetRuntime(); }

    int widgets() const { return widgets_; }

private:
    RectTransform& Rect(RectTransform& parent, std::string name, Vec2 at, Vec2 size) {
        RectTransform& r = CreateUiObject(std::move(name), &parent);
        r.SetAnchoredPosition(at);
        r.SetSizeDelta(size);
        return r;
    }
    template <class T>
    T& Add(RectTransform& parent, std::string name, Vec2 at, Vec2 size) {
        return Rect(parent, std::move(name), at, size).gameObject().AddComponent<T>();
    }
    // Tallied by hand beside each block: 2 + 40 + 2 + 44 + 2 + 3 + 6 + 1 = 100. Adding or removing
    // a widget means adjusting the matching increment, or the reported counter no longer fits the
    // scene.
    int widgets_ = 0;
};

void BM_LayoutAndDraw100Widgets(benchmark::State& state) {
    GalleryScene scene;
    Framebuffer fb;
    UiStage::Draw(fb);  // warm-up: scratch buffers and glyph caches reach their size
    const long before = bench::AllocationCount();
    for (auto _ : state) {
        fb.Clear({20, 30, 40, 255});
        UiStage::Draw(fb);
        benchmark::DoNotOptimize(fb.Pixels().data());
    }
    CountAllocations(state, before);
    state.counters["widgets"] = scene.widgets();
}
BENCHMARK(BM_LayoutAndDraw100Widgets)->Unit(benchmark::kMicrosecond);

void BM_UpdateWithDrag(benchmark::State& state) {
    GalleryScene scene;
    float y = 500;
    UiStage::Update(1.0f / 60.0f);  // warm-up
    const long before = bench::AllocationCount();
    for (auto _ : state) {
        Input::SetPointer({180, y}, true);
        UiStage::Update(1.0f / 60.0f);
        Input::EndFrame();
        // Moves from 500 down to 400 one unit per frame, then jumps back to 500, a cycle of 101
        // frames. The pointer stays pressed throughout, so the drag is never released.
        y = y > 400 ? y - 1 : 500;
    }
    CountAllocations(state, before);
}
BENCHMARK(BM_UpdateWithDrag)->Unit(benchmark::kMicrosecond);

// A translucent shade over the whole 360x640 framebuffer, as a pause or reward panel lays
// over the run; range 0 is the shade's alpha out of 255.
void BM_PaintTranslucentShade(benchmark::State& state) {
    Framebuffer fb(Framebuffer::kDefaultWidth, Framebuffer::kDefaultHeight);
    fb.Clear({90, 140, 200, 255});
    const auto alpha = static_cast<std::uint8_t>(state.range(0));
    for (auto _ : state) {
        UiPainter painter(fb);
        painter.FillRect(painter.Bounds(), {20, 20, 30, alpha});
        benchmark::DoNotOptimize(fb.Pixels().data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(fb.Pixels().size_bytes()));
}
BENCHMARK(BM_PaintTranslucentShade)->Arg(140)->Unit(benchmark::kMicrosecond);

// A popup's frame: a 12x12 border art with a clear middle, nine-sliced over 330x520 pixels,
// at full strength (range 0 is 255) or fading in (range 0 below 255).
void BM_PaintSlicedFrame(benchmark::State& state) {
    Framebuffer fb(Framebuffer::kDefaultWidth, Framebuffer::kDefaultHeight);
    fb.Clear({90, 140, 200, 255});
    std::vector<Color32> pixels(12 * 12, Color32{0, 0, 0, 0});
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x) {
            if (x < 3 || y < 3 || x >= 10 || y >= 10) {
                pixels[static_cast<std::size_t>(y * 12 + x)] = {27, 26, 43, 255};
            }
        }
    }
    const Sprite frame("frame", 12, 12, std::move(pixels), {6, 6});
    ImageDraw image;
    image.rect = {15, 50, 330, 520};
    image.sprite = &frame;
    image.colour = {255, 255, 255, static_cast<std::uint8_t>(state.range(0))};
    image.sliceLeft = image.sliceRight = image.sliceTop = image.sliceBottom = 4;
    for (auto _ : state) {
        UiPainter painter(fb);
        painter.DrawImage(image);
        benchmark::DoNotOptimize(fb.Pixels().data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PaintSlicedFrame)->Arg(255)->Arg(128)->Unit(benchmark::kMicrosecond);

// The run's progress bar kept over a world that moves under it: a translucent track, an opaque
// fill and three faint dots, every pixel of the track and dots blended with the world each
// frame, in one part (two levels below the canvas) with a few solid labels beside it.
void BM_KeptBarOverMovingWorld(benchmark::State& state) {
    ResetRuntime();
    Screen::SetSize(1080, 1920);
    std::vector<Color32> dotPixels(7 * 7, Color32{240, 240, 255, 255});
    for (int i = 0; i < 7; ++i) {
        for (const int corner : {0, 6}) {
            dotPixels[static_cast<std::size_t>(corner * 7 + i)].a = i == 0 || i == 6 ? 0 : 128;
        }
    }
    const Sprite dot("dot", 7, 7, std::move(dotPixels), {3.5f, 3.5f});
    GameObject& root = GameObject::Create("Canvas");
    RectTransform& canvas = root.AddComponent<Canvas>().rectTransform();
    const auto rect = [](RectTransform& parent, const char* name, Vec2 at,
                         Vec2 size) -> RectTransform& {
        RectTransform& r = CreateUiObject(name, &parent);
        r.SetAnchoredPosition(at);
        r.SetSizeDelta(size);
        return r;
    };
    RectTransform& hud = rect(canvas, "hud", {0, 0}, {1080, 1920});
    RectTransform& bar = rect(hud, "bar", {0, 520}, {640, 24});
    bar.gameObject().AddComponent<Image>().SetColor({0.1f, 0.1f, 0.15f, 0.55f});
    rect(bar, "fill", {-160, 0}, {320, 24})
        .gameObject()
        .AddComponent<Image>()
        .SetColor({0.9f, 0.7f, 0.1f, 1});
    for (const float x : {-320.0f, 0.0f, 320.0f}) {
        Image& image = rect(bar, "dot", {x, 0}, {84, 84}).gameObject().AddComponent<Image>();
        image.SetSprite(&dot);
        image.SetColor({1, 1, 1, x < 0 ? 1.0f : 0.33f});
    }
    for (int i = 0; i < 2; ++i) {
        Text& label =
            rect(hud, "label", {300, 760 - 90.0f * i}, {400, 80}).gameObject().AddComponent<Text>();
        label.SetText(i == 0 ? "SCORE 45" : "STEP 45");
        label.fontSize = 60;
    }
    Framebuffer fb;
    std::uint8_t shade = 0;
    for (int warm = 0; warm < 3; ++warm) {
        UiStage::Draw(fb);
    }
    for (auto _ : state) {
        // The world under the bar moves: its rows change colour every frame.
        ++shade;
        for (int y = 120; y < 200; ++y) {
            std::fill_n(&fb.At(0, y), fb.Width(), Color32{shade, 120, 200, 255});
        }
        UiStage::Draw(fb);
        benchmark::DoNotOptimize(fb.Pixels().data());
    }
    ResetRuntime();
}
BENCHMARK(BM_KeptBarOverMovingWorld)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace platform

BENCHMARK_MAIN();
