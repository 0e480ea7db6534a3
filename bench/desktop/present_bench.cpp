// Showing one finished 360x640 framebuffer in a desktop window: what the desktop loop spends
// after the frame is drawn. Needs a display (run under xvfb-run on a machine without one).
// Range 0 is the window's whole-number scale.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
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
    Video(const Video&) = delete;
    Video& operator=(const Video&) = delete;
    bool ok;
};

// A hidden window the picture's size times the benchmark's scale, closed before the video goes
// however the benchmark ends. Without a display it tells the benchmark so and reads false.
class BenchWindow {
public:
    BenchWindow(benchmark::State& state, const platform::Framebuffer& fb) {
        if (video_.ok) {
            const int scale = static_cast<int>(state.range(0));
            window_.reset(SDL_CreateWindow("bench", SDL_WINDOWPOS_UNDEFINED,
                                           SDL_WINDOWPOS_UNDEFINED, fb.Width() * scale,
                                           fb.Height() * scale, SDL_WINDOW_HIDDEN));
        }
        if (!window_) {
            state.SkipWithError("no display (run under xvfb-run)");
        }
    }
    SDL_Window* get() const { return window_.get(); }
    explicit operator bool() const { return window_ != nullptr; }

private:
    Video video_;
    std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)> window_{nullptr, SDL_DestroyWindow};
};

// The way the desktop loop used to present (kept as the reference for the presenter below): SDL's
// software renderer, an RGBA texture updated from the framebuffer, the window cleared, the texture
// copied scaled to a letterboxed logical size, presented.
void BM_PresentThroughRenderer(benchmark::State& state) {
    const platform::Framebuffer fb = MakePicture();
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const BenchWindow window(state, fb);
    if (!window) {
        return;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window.get(), -1, 0);
    if (!renderer) {
        state.SkipWithError("no software renderer");
        return;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_RenderSetLogicalSize(renderer, fb.Width(), fb.Height());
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
}
BENCHMARK(BM_PresentThroughRenderer)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The desktop loop's presenter: one scaled copy into the window's own pixels, then shown.
void BM_Present(benchmark::State& state) {
    const platform::Framebuffer fb = MakePicture();
    const BenchWindow window(state, fb);
    if (!window) {
        return;
    }
    platform::WindowPresenter presenter(window.get());
    for (auto _ : state) {
        if (!presenter.Present(fb)) {
            state.SkipWithError("present failed");
            break;
        }
    }
}
BENCHMARK(BM_Present)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// What the desktop loop spends on a frame that left the picture as it was: the check that the
// window still holds it, and nothing shown.
void BM_PresentUnchanged(benchmark::State& state) {
    const platform::Framebuffer fb = MakePicture();
    const BenchWindow window(state, fb);
    if (!window) {
        return;
    }
    platform::WindowPresenter presenter(window.get());
    platform::PresentGate gate;
    gate.Presented(presenter.Present(fb));
    for (auto _ : state) {
        if (gate.ShouldPresent(presenter.Holds(fb)))
            gate.Presented(presenter.Present(fb));
        benchmark::DoNotOptimize(gate);
    }
}
BENCHMARK(BM_PresentUnchanged)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
