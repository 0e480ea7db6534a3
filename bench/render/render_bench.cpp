// 500 alpha-blended 16x16 sprites into the 360x640 framebuffer, the budget being 1 ms a frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/objects.h"
#include "platform/sprites.h"

using namespace platform;

namespace {

// A 16x16 disc with a soft, half-transparent rim: every draw has to blend.
Sprite MakeAlphaSprite() {
    std::vector<Color32> pixels;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const float dx = x - 7.5f;
            const float dy = y - 7.5f;
            const float d2 = dx * dx + dy * dy;
            const auto a = static_cast<std::uint8_t>(d2 < 36 ? 200 : d2 < 64 ? 90 : 0);
            pixels.push_back(
                {static_cast<std::uint8_t>(x * 16), 120, static_cast<std::uint8_t>(y * 16), a});
        }
    }
    return Sprite("bench", 16, 16, std::move(pixels), {8, 8});
}

// Spread deterministically over the screen so that sprites overlap as in a busy scene.
Vec2 Place(int i, float width, float height) {
    const unsigned h = static_cast<unsigned>(i) * 2654435761u;
    return {static_cast<float>(h % 1000) / 1000.0f * width,
            static_cast<float>((h / 1000) % 1000) / 1000.0f * height};
}

// The blitter alone. Range 0: framebuffer pixels per art pixel; range 1: 1 to fade every draw
// by 0.8 without a shade cache (the worst case: the art is re-shaded on each draw).
void BM_Blit500Alpha16(benchmark::State& state) {
    Framebuffer fb;
    const Sprite sprite = MakeAlphaSprite();
    const float scale = static_cast<float>(state.range(0));
    const float alpha = state.range(1) != 0 ? 0.8f : 1.0f;
    for (auto _ : state) {
        fb.Clear({20, 20, 30, 255});
        for (int i = 0; i < 500; ++i) {
            const Vec2 p = Place(i, 360, 640);
            DrawSprite(fb, sprite, {.position = p, .scale = {scale, scale}, .alpha = alpha});
        }
        benchmark::DoNotOptimize(fb.Pixels().data());
    }
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_Blit500Alpha16)
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({2, 0})
    ->Unit(benchmark::kMicrosecond);

// Opaque ground tiles as the run draws them: tall 16x160 columns side by side over the lower half
// of the screen, at whole-number scales (range 0: 1, 2 or 3 framebuffer pixels per art pixel; the
// run's camera gives 3). Range 1: 1 mirrors every second column.
void BM_BlitOpaqueTiles(benchmark::State& state) {
    std::vector<Color32> pixels;
    for (int y = 0; y < 160; ++y) {
        for (int x = 0; x < 16; ++x) {
            pixels.push_back({static_cast<std::uint8_t>(x * 16 + y), static_cast<std::uint8_t>(y),
                              static_cast<std::uint8_t>(x * y), 255});
        }
    }
    const Sprite tile("tile", 16, 160, std::move(pixels), {8, 160});
    Framebuffer fb;
    const int scale = static_cast<int>(state.range(0));
    const bool mirror = state.range(1) != 0;
    const int across = 16 * scale;
    for (auto _ : state) {
        fb.Clear({20, 20, 30, 255});
        for (int i = 0; i * across < fb.Width() + across; ++i) {
            DrawSprite(fb, tile,
                       {.position = {static_cast<float>(i * across + across / 2), 320.0f},
                        .scale = {static_cast<float>(scale), static_cast<float>(scale)},
                        .flipX = mirror && i % 2 == 1});
        }
        benchmark::DoNotOptimize(fb.Pixels().data());
    }
}
BENCHMARK(BM_BlitOpaqueTiles)
    ->Args({1, 0})
    ->Args({2, 0})
    ->Args({3, 0})
    ->Args({3, 1})
    ->Unit(benchmark::kMicrosecond);

// The whole render pass through the scene: 500 sprite renderers, sorted by layer and order,
// tinted and alpha-blended, through a camera. Range 0: one art pixel per framebuffer pixel
// (orthographic size 20); range 1: the default camera (size 10, two pixels per art pixel).
void BM_Render500SpriteRenderers(benchmark::State& state) {
    ScopedRuntime runtime;
    const Sprite sprite = MakeAlphaSprite();
    const bool defaultCamera = state.range(0) == 1;
    const CameraView view{.orthographicSize = defaultCamera ? 10.0f : 20.0f};
    const Rect world = view.WorldRect();
    for (int i = 0; i < 500; ++i) {
        GameObject& object = GameObject::Create("s");
        const Vec2 p = Place(i, world.width, world.height);
        object.transform().SetPosition({world.x + p.x, world.y + p.y});
        auto& renderer = object.AddComponent<SpriteRenderer>(&sprite);
        renderer.SetSortingOrder(i % 7);
        renderer.SetColor({1.0f, 0.9f, 0.8f, 0.85f});
    }
    Framebuffer fb;
    for (auto _ : state) {
        const RenderStats stats = Renderer::Render(fb, view, Color::Black(), 0.0f);
        benchmark::DoNotOptimize(stats);
    }
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_Render500SpriteRenderers)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
