#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/framebuffer.h"

namespace platform {

class AudioDevice;

/// What the game asks of the backend that runs its loop.
struct HostConfig {
    std::string title = "tilerun";
    /// Stop after this many frames; -1 runs until the player closes the window.
    int maxFrames = -1;
    /// Headless frames advance by exactly this much, so runs repeat.
    float fixedFrameTime = 1.0f / 60.0f;
    /// Every frame advances by `fixedFrameTime` on the desktop and in the browser too, whatever
    /// the clock says, so that a windowed or browser run repeats the headless run of its seed.
    bool fixedStep = false;
};

/// The game's side of the loop. Every backend calls the same functions.
struct HostCallbacks {
    /// Runs one frame of `unscaledDt` seconds; `frameIndex` counts from 0. Return false to stop.
    std::function<bool(float unscaledDt, int frameIndex)> frame;
    /// The picture to show after each frame.
    std::function<const Framebuffer&()> framebuffer;
    /// True when the frame just run left the framebuffer exactly as the frame before. The
    /// desktop host then leaves its window as it is, unless the window may have lost the
    /// picture; unset, every frame is shown.
    std::function<bool()> pictureUnchanged;
    /// Called after each frame's picture is shown, with the seconds showing it took (0 where
    /// nothing is shown, and next to nothing for a frame the host left unshown).
    std::function<void(double presentSeconds)> presented;
    /// The frames a second the player chose (60, or 30 to save battery); the desktop and the
    /// browser hold their loop to it. Headless runs always step 1/60 s.
    std::function<int()> framesPerSecond;
    std::function<void()> suspended;
    std::function<void()> resumed;
    /// Called once when the loop ends, whatever ended it.
    std::function<void()> quitting;
    /// Taps an interface element by name or slash path on the coming frames (the browser's test
    /// hook); returns "" when the tap is queued, else why it cannot be (no such element, hidden).
    std::function<std::string(std::string_view name)> tapElement;
    /// A named element's framebuffer rectangle as JSON {"x","y","width","height"} (origin top
    /// left), or {"error": why}.
    std::function<std::string(std::string_view name)> elementJson;
    /// The name of the topmost interface element the pointer would hit at a framebuffer pixel
    /// (origin top left), or "" (the browser's test hook).
    std::function<std::string(Vec2 framebufferPoint)> elementAt;
};

/// No window, no sound device, fixed frame time. Returns the process exit code.
int RunHeadless(const HostConfig& config, const HostCallbacks& callbacks);

/// An SDL2 window in portrait, the framebuffer scaled by whole numbers, mouse as touch.
/// Returns the process exit code; 2 (with one line on stderr) when there is no display to open a
/// window on, 1 when the window cannot be opened for another reason.
int RunDesktop(const HostConfig& config, const HostCallbacks& callbacks);

/// The browser's loop (emscripten_set_main_loop): the framebuffer drawn on the page's canvas,
/// touch, mouse and keys as input, page hide as suspend. It keeps copies of `config` and
/// `callbacks` and returns at once; the browser then calls the frame for the page's lifetime, so
/// whatever the callbacks use must outlive the caller's stack.
int RunWeb(const HostConfig& config, const HostCallbacks& callbacks);

/// The browser's data folder, kept in IndexedDB (mounted and read back before main runs). The
/// first call also makes every atomic write copy the folder to IndexedDB.
std::string WebDataFolder();

/// Starts copying the browser's data folder to IndexedDB now (page hide, end of the loop).
void FlushWebDataFolder();

/// Why the desktop backend cannot open a window here ("" when a display looks reachable): on
/// Linux, neither DISPLAY nor WAYLAND_DISPLAY is set and no SDL_VIDEODRIVER is asked for. Checked
/// before anything starts, so that the game says so and stops instead of running without a
/// window.
std::string DesktopDisplayProblem();

/// The desktop's private data folder (SDL's preference path); "" when SDL cannot give one.
std::string DesktopDataFolder();

/// The sound output of the backend this build has: SDL2 audio on the desktop (opening it may
/// fail on a machine without sound), Web Audio in the browser (it starts with the player's
/// first gesture).
std::unique_ptr<AudioDevice> CreateAudioDevice();

/// A fresh, empty folder under the system's temporary folder, for headless runs that were given
/// no --data-dir; "" when none can be made.
std::string TemporaryDataFolder();

}  // namespace platform
