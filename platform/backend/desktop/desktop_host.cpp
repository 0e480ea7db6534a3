#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "platform/backend/desktop/present_gate.h"
#include "platform/backend/desktop/window_presenter.h"
#include "platform/host.h"
#include "platform/input.h"
#include "platform/log.h"

namespace platform {
namespace {

constexpr double kTargetFrameSeconds = 1.0 / 60.0;

struct SdlDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
template <class T>
using SdlPtr = std::unique_ptr<T, SdlDeleter>;

// SDL stays initialised for the whole loop and is shut down on every way out.
class SdlVideo {
public:
    SdlVideo() : ok_(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) {}
    ~SdlVideo() {
        if (ok_)
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;
    bool ok() const { return ok_; }

private:
    bool ok_;
};

std::optional<Key> MapKey(SDL_Scancode code) {
    switch (code) {
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_UP:
            return Key::Up;
        case SDL_SCANCODE_DOWN:
            return Key::Down;
        case SDL_SCANCODE_LEFT:
            return Key::Left;
        case SDL_SCANCODE_RIGHT:
            return Key::Right;
        case SDL_SCANCODE_RETURN:
            return Key::Enter;
        case SDL_SCANCODE_ESCAPE:
            return Key::Escape;
        case SDL_SCANCODE_X:
            return Key::X;
        case SDL_SCANCODE_J:
            return Key::J;
        case SDL_SCANCODE_Z:
            return Key::Z;
        case SDL_SCANCODE_K:
            return Key::K;
        case SDL_SCANCODE_P:
            return Key::P;
        case SDL_SCANCODE_D:
            return Key::D;
        default:
            return std::nullopt;
    }
}

// The largest whole-number scale at which the portrait framebuffer fits the usable display.
int WindowScale(int width, int height) {
    SDL_Rect usable{0, 0, width, height};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0)
        return 1;
    const int scale = std::min(usable.w / width, (usable.h - 48) / height);
    return std::max(1, scale);
}

// The frame rate the player chose: 30 saves battery, anything else runs at 60.
double FrameSeconds(const HostCallbacks& callbacks) {
    const int rate = callbacks.framesPerSecond ? callbacks.framesPerSecond() : 60;
    return rate == 30 ? 1.0 / 30.0 : kTargetFrameSeconds;
}

// Without a display SDL quietly falls back to its off-screen driver and the game runs with no
// window until it is killed. A driver asked for by name (SDL_VIDEODRIVER) is the user's choice.
bool DisplayMissing(bool afterInit) {
    const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
    if (chosen != nullptr && *chosen != '\0')
        return false;
    if (!afterInit) {
        const char* x11 = SDL_getenv("DISPLAY");
        const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
#if defined(__linux__)
        return (x11 == nullptr || *x11 == '\0') && (wayland == nullptr || *wayland == '\0');
#else
        (void)x11;
        (void)wayland;
        return false;
#endif
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr &&
           (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
}

constexpr const char* kNoDisplay =
    "no display found (DISPLAY and WAYLAND_DISPLAY are unset or unusable); use --headless to run "
    "without a window";

int ReportNoDisplay() {
    std::fprintf(stderr, "tilerun: %s\n", kNoDisplay);
    return 2;
}

}  // namespace

int RunDesktop(const HostConfig& config, const HostCallbacks& callbacks) {
    if (DisplayMissing(false))
        return ReportNoDisplay();
    // The picture is drawn in software and copied straight into the window's own pixels (see
    // WindowPresenter): no GPU stack to start, tens of milliseconds and a GL driver's memory, for
    // one scaled copy.
    SdlVideo video;
    if (!video.ok()) {
        std::fprintf(stderr, "tilerun: no display found: %s\n", SDL_GetError());
        return 2;
    }
    if (DisplayMissing(true))
        return ReportNoDisplay();
    const Framebuffer& first = callbacks.framebuffer();
    const int width = first.Width();
    const int height = first.Height();
    const int scale = WindowScale(width, height);

    SdlPtr<SDL_Window> window(SDL_CreateWindow(
        config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width * scale,
        height * scale, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window) {
        Logger::LogError(std::string("cannot open a window: ") + SDL_GetError());
        return 1;
    }
    // Letterboxed whole-number scaling keeps pixel art crisp in any window shape.
    WindowPresenter presenter(window.get());
    if (SDL_GetWindowSurface(window.get()) == nullptr) {
        Logger::LogError(std::string("cannot draw into the window: ") + SDL_GetError());
        return 1;
    }

    const Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    bool running = true;
    bool pointerDown = false;
    // Minimised or hidden: no frames at all (nothing drawn, nothing mixed) until it is back.
    bool hidden = false;
    PresentGate gate;
    // Both event loops see every window event: the gate must learn of an expose or a restore
    // that ends a wait as much as of one that comes between frames.
    const auto onWindowEvent = [&](const SDL_Event& event) {
        gate.Note(event);
        switch (event.window.event) {
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN:
                if (!hidden) {
                    hidden = true;
                    if (callbacks.suspended)
                        callbacks.suspended();
                }
                break;
            // Also when it comes in the same batch as the minimise: waiting for another event
            // then would freeze the game until the pointer happened to move over it.
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_EXPOSED:
                if (hidden) {
                    hidden = false;
                    gate.Invalidate();
                    if (callbacks.resumed)
                        callbacks.resumed();
                    // The time away is not game time.
                    last = SDL_GetPerformanceCounter();
                }
                break;
            default:
                break;
        }
    };
    for (int frame = 0; running && (config.maxFrames < 0 || frame < config.maxFrames); ++frame) {
        SDL_Event event;
        while (hidden && running && SDL_WaitEvent(&event)) {
            if (event.type == SDL_QUIT) {
                running = false;
            } else if (event.type == SDL_WINDOWEVENT) {
                onWindowEvent(event);
            } else {
                gate.Note(event);
            }
        }
        while (SDL_PollEvent(&event)) {
            switch (event.type) {
                case SDL_QUIT:
                    running = false;
                    break;
                case SDL_KEYDOWN:
                case SDL_KEYUP:
                    if (event.key.repeat == 0) {
                        if (auto key = MapKey(event.key.keysym.scancode)) {
                            Input::SetKey(*key, event.type == SDL_KEYDOWN);
                        }
                    }
                    break;
                // Touches arrive as synthesized mouse events, so one path serves both.
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP:
                    if (event.button.button == SDL_BUTTON_LEFT) {
                        pointerDown = event.type == SDL_MOUSEBUTTONDOWN;
                        Input::SetPointer(presenter.ToFramebuffer(event.button.x, event.button.y),
                                          pointerDown);
                    }
                    break;
                case SDL_MOUSEMOTION:
                    Input::SetPointer(presenter.ToFramebuffer(event.motion.x, event.motion.y),
                                      pointerDown);
                    break;
                case SDL_APP_WILLENTERBACKGROUND:
                    if (callbacks.suspended)
                        callbacks.suspended();
                    break;
                case SDL_APP_DIDENTERFOREGROUND:
                    gate.Note(event);
                    if (callbacks.resumed)
                        callbacks.resumed();
                    break;
                case SDL_WINDOWEVENT:
                    onWindowEvent(event);
                    break;
                default:
                    gate.Note(event);
                    break;
            }
        }
        if (!running)
            break;

        const Uint64 now = SDL_GetPerformanceCounter();
        // A stall (a dragged window, a debugger) must not turn into one giant step.
        const float dt =
            std::min(0.1f, static_cast<float>(now - last) / static_cast<float>(frequency));
        last = now;
        running =
            callbacks.frame(frame == 0 || config.fixedStep ? config.fixedFrameTime : dt, frame);
        Input::EndFrame();

        // A still frame is neither copied nor shown; the limiter below then simply waits
        // longer, so the pace stays the chosen one.
        const Uint64 presentStart = SDL_GetPerformanceCounter();
        const Framebuffer& picture = callbacks.framebuffer();
        const bool unchanged =
            callbacks.pictureUnchanged && callbacks.pictureUnchanged() && presenter.Holds(picture);
        if (gate.ShouldPresent(unchanged))
            gate.Presented(presenter.Present(picture));
        if (callbacks.presented) {
            callbacks.presented(static_cast<double>(SDL_GetPerformanceCounter() - presentStart) /
                                static_cast<double>(frequency));
        }

        // Nothing waits for the display: hold the loop at the chosen frame rate.
        const double target = FrameSeconds(callbacks);
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
        const bool lastFrame = config.maxFrames >= 0 && frame + 1 >= config.maxFrames;
        if (!lastFrame && spent < target) {
            SDL_Delay(static_cast<Uint32>((target - spent) * 1000.0));
        }
    }
    if (callbacks.quitting)
        callbacks.quitting();
    return 0;
}

}  // namespace platform

namespace platform {

std::string DesktopDisplayProblem() {
    return DisplayMissing(false) ? kNoDisplay : "";
}

std::string DesktopDataFolder() {
    char* path = SDL_GetPrefPath("tilerun", "tilerun");
    if (path == nullptr)
        return {};
    std::string folder(path);
    SDL_free(path);
    return folder;
}

}  // namespace platform
