// Showing one finished 360x640 framebuffer in a desktop window: what the desktop loop spends
// after the frame is drawn. Needs a display (run under xvfb-run on a machine without one).
// Range 0 is the window's whole-number scale.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/framebuffer.h"

#include "platform/backend/desktop/present_gate.h"
#include "platform/backend/desktop/window_presenter.h"

namespace {

// A frame with something in every pixel, so no copy can take a shortcut.
platform::Framebuffer MakePicture() {
    platform::Framebuffer fb;
    for (int y = 0; y < fb.Height(); ++y) {
        for (int x = 0; x < fb.Width(); ++x) {
            fb.At(x, y) = {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                           static_cast<std::uint8_t>(x ^ y), 255};
        }
    }
    return fb;
}

struct Video {
    Video() : ok(SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {}
    ~Video() {
        if (ok)
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    bool ok;
};

SDL_Window* OpenWindow(const platform::Framebuffer& fb, int scale) {
    return SDL_CreateWindow("bench", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                            fb.Width() * scale, fb.Height() * scale, SDL_WINDOW_HIDDEN);
}

// The way the desktop loop used to present (kept as the reference for the presenter below): SDL's
// software renderer, an RGBA texture updated from the framebuffer, the window cleared, the texture
// copied scaled to a letterboxed logical size, presented.
void BM_PresentThroughRenderer(benchmark::State& state) {
    Video video;
    const platform::Framebuffer fb = MakePicture();
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Window* window = video.ok ? OpenWindow(fb, static_cast<int>(state.range(0))) : nullptr;
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (!renderer) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_RenderSetLogicalSize(renderer, fb.Width(), fb.Height());
    SDL_RenderSetIntegerScale(renderer, SDL_TRUE);
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32,
                                             SDL_TEXTUREACCESS_STREAMING, fb.Width(), fb.Height());
    for (auto _ : state) {
        SDL_UpdateTexture(texture, nullptr, fb.Pixels().data(),
                          fb.Width() * static_cast<int>(sizeof(platform::Color32)));
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
    }
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
}
BENCHMARK(BM_PresentThroughRenderer)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The desktop loop's presenter: one scaled copy into the window's own pixels, then shown.
void BM_Present(benchmark::State& state) {
    Video video;
    const platform::Framebuffer fb = MakePicture();
    SDL_Window* window = video.ok ? OpenWindow(fb, static_cast<int>(state.range(0))) : nullptr;
    if (!window) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    platform::WindowPresenter presenter(window);
    for (auto _ : state) {
        if (!presenter.Present(fb)) {
            state.SkipWithError("present failed");
            break;
        }
    }
    SDL_DestroyWindow(window);
}
BENCHMARK(BM_Present)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// What the desktop loop spends on a frame that left the picture as it was: the check that the
// window still holds it, and nothing shown.
void BM_PresentUnchanged(benchmark::State& state) {
    Video video;
    const platform::Framebuffer fb = MakePicture();
    SDL_Window* window = video.ok ? OpenWindow(fb, static_cast<int>(state.range(0))) : nullptr;
    if (!window) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    platform::WindowPresenter presenter(window);
    platform::PresentGate gate;
    gate.Presented(presenter.Present(fb));
    for (auto _ : state) {
        if (gate.ShouldPresent(presenter.Holds(fb)))
            gate.Presented(presenter.Present(fb));
        benchmark::DoNotOptimize(gate);
    }
    SDL_DestroyWindow(window);
}
BENCHMARK(BM_PresentUnchanged)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
