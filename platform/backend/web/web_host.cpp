#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "platform/application.h"
#include "platform/frame/picture_changes.h"
#include "platform/host.h"
#include "platform/input.h"
#include "platform/preferences.h"
#include "platform/state_report.h"

namespace platform {
namespace {

constexpr const char* kCanvas = "#canvas";

// clang-format off
EM_JS(void, tilerun_canvas_setup, (int width, int height), {
    var canvas = Module.canvas || document.querySelector('#canvas');
    Module.canvas = canvas;
    canvas.width = width;
    canvas.height = height;
    Module.tilerunContext = canvas.getContext('2d', {alpha: false});
    Module.tilerunLoopStarted = true;
    if (Module.tilerunLayout) Module.tilerunLayout();
});

// The framebuffer is read straight out of the module's memory: no copy on the C++ side, and
// no new objects a frame. The ImageData is a view of the framebuffer, made again only when
// memory grows (the old buffer is then detached) or the framebuffer moves. Only the rows that
// changed are put on the canvas.
EM_JS(void, tilerun_present_rows, (const void* pixels, int width, int height, int top, int rows), {
    var view = Module.tilerunPicture;
    if (!view || view.memory !== HEAPU8.buffer || view.pixels !== pixels ||
        view.image.width !== width || view.image.height !== height) {
        var bytes = new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4);
        view = Module.tilerunPicture = {memory: HEAPU8.buffer, pixels: pixels,
                                        image: new ImageData(bytes, width, height)};
    }
    Module.tilerunContext.putImageData(view.image, 0, 0, 0, top, width, rows);
});

EM_JS(void, tilerun_first_frame, (void), {
    if (Module.tilerunFirstFrame) Module.tilerunFirstFrame();
});

EM_JS(void, tilerun_frame_presented, (int frames), {
    if (window.game) window.game.frames = frames;
});

// pagehide is the last event a closing tab reliably delivers; html5.h has no call for it.
EM_JS(void, tilerun_listen_pagehide, (void), {
    window.addEventListener('pagehide', function() { Module._tilerun_page_hidden(); });
});
// clang-format on

std::optional<Key> KeyFromCode(const char* code) {
    struct Entry {
        const char* code;
        Key key;
    };
    static constexpr Entry kKeys[] = {
        {"Space", Key::Space},    {"ArrowUp", Key::Up},       {"ArrowDown", Key::Down},
        {"ArrowLeft", Key::Left}, {"ArrowRight", Key::Right}, {"Enter", Key::Enter},
        {"Escape", Key::Escape},  {"KeyX", Key::X},           {"KeyJ", Key::J},
        {"KeyZ", Key::Z},         {"KeyK", Key::K},           {"KeyP", Key::P},
        {"KeyD", Key::D},
    };
    for (const Entry& entry : kKeys) {
        if (std::strcmp(entry.code, code) == 0)
            return entry.key;
    }
    return std::nullopt;
}

/// The loop's state for the page's lifetime: emscripten_set_main_loop never returns to the
/// caller, so nothing on RunWeb's stack may be used after it starts.
class WebHost {
public:
    WebHost(HostConfig config, HostCallbacks callbacks)
        : config_(std::move(config)), callbacks_(std::move(callbacks)) {}
    WebHost(const WebHost&) = delete;
    WebHost& operator=(const WebHost&) = delete;

    void Start() {
        const Framebuffer& first = callbacks_.framebuffer();
        width_ = first.Width();
        height_ = first.Height();
        tilerun_canvas_setup(width_, height_);
        ListenForInput();
        tilerun_listen_pagehide();
        emscripten_set_main_loop_arg(&WebHost::Tick, this, 0, 1);
    }

    void Suspend() {
        // Presses in progress end here: their releases will not be seen.
        if (touchId_ >= 0 || mouseDown_) {
            touchId_ = -1;
            mouseDown_ = false;
            Input::SetPointer(Input::PointerPosition(), false);
        }
        for (int key = 0; key < static_cast<int>(Key::Count); ++key)
            Input::SetKey(static_cast<Key>(key), false);
        // The tab may never come back: what is written must reach IndexedDB now.
        if (callbacks_.suspended)
            callbacks_.suspended();
        FlushWebDataFolder();
    }

    void Resume() {
        // What the canvas showed may not have survived the time away.
        changes_.Forget();
        if (callbacks_.resumed)
            callbacks_.resumed();
    }

    /// What the game's frames have seen of the pointer and keys, and whether the app is
    /// suspended, as JSON for the page's tests.
    std::string StatusJson() const {
        return "{\"presses\":" + std::to_string(presses_) +
               ",\"keyPresses\":" + std::to_string(keyPresses_) +
               ",\"x\":" + std::to_string(lastPress_.x) + ",\"y\":" + std::to_string(lastPress_.y) +
               ",\"presents\":" + std::to_string(presents_) +
               ",\"suspended\":" + (Application::isSuspended() ? "true" : "false") + "}";
    }

    /// Runs `batches` batches of `perBatch` frames back to back at the fixed frame time, every
    /// other batch (the second, the fourth, ...) presenting each frame as the loop does, and
    /// returns each batch's milliseconds per frame as JSON {"firstFrame", "plain": [...],
    /// "shown": [...]}: the game's own cost per frame, comparable frame for frame with a
    /// headless native run of the same seed, and the browser's whole frame. Batches, not single
    /// frames: the page's clock is coarse (a tenth of a millisecond without cross-origin
    /// isolation), a batch's is not.
    std::string MeasureBatches(int batches, int perBatch) {
        std::string plain;
        std::string shown;
        const int firstFrame = frame_;
        for (int batch = 0; batch < batches; ++batch) {
            const bool present = batch % 2 == 1;
            const double start = emscripten_get_now();
            for (int i = 0; i < perBatch; ++i) {
                callbacks_.frame(config_.fixedFrameTime, frame_++);
                Input::EndFrame();
                if (present)
                    Present();
            }
            std::string& list = present ? shown : plain;
            list += (list.empty() ? "" : ",") +
                    std::to_string((emscripten_get_now() - start) / std::max(1, perBatch));
        }
        return "{\"firstFrame\":" + std::to_string(firstFrame) + ",\"plain\":[" + plain +
               "],\"shown\":[" + shown + "]}";
    }

    const HostCallbacks& callbacks() const { return callbacks_; }

private:
    static void Tick(void* self) { static_cast<WebHost*>(self)->RunFrame(); }

    void NoteInputSeen() {
        if (Input::PointerPressed()) {
            ++presses_;
            lastPress_ = Input::PointerPosition();
        }
        for (int key = 0; key < static_cast<int>(Key::Count); ++key) {
            if (Input::KeyPressed(static_cast<Key>(key)))
                ++keyPresses_;
        }
    }

    // An unchanged picture is not put on the canvas at all, so the page has nothing to repaint:
    // a still menu or pause screen costs a comparison, not a canvas upload and a composite.
    void Present() {
        const Framebuffer& picture = callbacks_.framebuffer();
        const PictureChanges::Rows rows = changes_.Update(picture);
        if (rows.empty())
            return;
        tilerun_present_rows(picture.Pixels().data(), picture.Width(), picture.Height(), rows.top,
                             rows.count);
        ++presents_;
    }

    void RunFrame() {
        const double now = emscripten_get_now();
        // A hidden page draws and mixes nothing (browsers may still call at a low rate).
        if (hidden_)
            return;
        // At 30 frames a second every other display refresh is skipped; a little slack keeps
        // a refresh that comes early from being skipped too.
        const int rate = callbacks_.framesPerSecond ? callbacks_.framesPerSecond() : 60;
        if (rate == 30 && lastMs_ >= 0 && now - lastMs_ < 1000.0 / 30.0 - 4.0)
            return;
        // The first frame advances by a normal frame; a stall (a hidden tab, a debugger) by at
        // most a tenth of a second, never by the whole gap.
        const float dt = lastMs_ < 0 || config_.fixedStep
                             ? config_.fixedFrameTime
                             : static_cast<float>(std::min(0.1, (now - lastMs_) / 1000.0));
        lastMs_ = now;
        const bool keepGoing = callbacks_.frame(dt, frame_);
        NoteInputSeen();
        Input::EndFrame();
        ++frame_;
        const double presentStart = emscripten_get_now();
        Present();
        if (callbacks_.presented)
            callbacks_.presented((emscripten_get_now() - presentStart) / 1000.0);
        tilerun_frame_presented(frame_);
        if (frame_ == 1)
            tilerun_first_frame();
        if (!keepGoing || (config_.maxFrames >= 0 && frame_ >= config_.maxFrames)) {
            emscripten_cancel_main_loop();
            FlushWebDataFolder();
            if (callbacks_.quitting)
                callbacks_.quitting();
        }
    }

    // Event coordinates are CSS pixels inside the canvas; the canvas is scaled by CSS.
    Vec2 ToFramebuffer(double cssX, double cssY) const {
        double cssWidth = 0.0;
        double cssHeight = 0.0;
        emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
        if (cssWidth <= 0.0 || cssHeight <= 0.0)
            return {static_cast<float>(cssX), static_cast<float>(cssY)};
        return {static_cast<float>(cssX * width_ / cssWidth),
                static_cast<float>(cssY * height_ / cssHeight)};
    }

    void ListenForInput() {
        emscripten_set_touchstart_callback(kCanvas, this, true, &WebHost::OnTouch);
        emscripten_set_touchmove_callback(kCanvas, this, true, &WebHost::OnTouch);
        emscripten_set_touchend_callback(kCanvas, this, true, &WebHost::OnTouch);
        emscripten_set_touchcancel_callback(kCanvas, this, true, &WebHost::OnTouch);
        emscripten_set_mousedown_callback(kCanvas, this, true, &WebHost::OnMouse);
        emscripten_set_mousemove_callback(kCanvas, this, true, &WebHost::OnMouse);
        // A button released outside the canvas still ends the press.
        emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true,
                                        &WebHost::OnMouse);
        emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true,
                                        &WebHost::OnKey);
        emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &WebHost::OnKey);
        emscripten_set_visibilitychange_callback(this, true, &WebHost::OnVisibility);
    }

    // One finger is the pointer: the first that lands, until it lifts. Returning true stops the
    // page from scrolling, zooming, and sending the emulated mouse events as well.
    static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* user) {
        auto* self = static_cast<WebHost*>(user);
        // A finger whose lift was never delivered (the page was hidden meanwhile) is let go.
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART && self->touchId_ >= 0) {
            bool stillDown = false;
            for (int i = 0; i < event->numTouches; ++i)
                stillDown = stillDown || event->touches[i].identifier == self->touchId_;
            if (!stillDown)
                self->touchId_ = -1;
        }
        for (int i = 0; i < event->numTouches; ++i) {
            const EmscriptenTouchPoint& touch = event->touches[i];
            if (!touch.isChanged)
                continue;
            const Vec2 at = self->ToFramebuffer(touch.targetX, touch.targetY);
            if (type == EMSCRIPTEN_EVENT_TOUCHSTART && self->touchId_ < 0) {
                self->touchId_ = touch.identifier;
                Input::SetPointer(at, true);
            } else if (touch.identifier == self->touchId_) {
                const bool lifted =
                    type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL;
                Input::SetPointer(at, !lifted);
                if (lifted)
                    self->touchId_ = -1;
            }
        }
        return EM_TRUE;
    }

    static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* user) {
        auto* self = static_cast<WebHost*>(user);
        if (event->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE)
            return EM_FALSE;
        if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
            self->mouseDown_ = true;
        } else if (type == EMSCRIPTEN_EVENT_MOUSEUP) {
            if (!self->mouseDown_)
                return EM_FALSE;
            self->mouseDown_ = false;
        }
        // The release may come from outside the canvas: the press ends where it was last seen.
        if (type == EMSCRIPTEN_EVENT_MOUSEUP) {
            Input::SetPointer(Input::PointerPosition(), false);
        } else {
            Input::SetPointer(self->ToFramebuffer(event->targetX, event->targetY),
                              self->mouseDown_);
        }
        return EM_TRUE;
    }

    static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void*) {
        const auto key = KeyFromCode(event->code);
        if (!key)
            return EM_FALSE;
        if (!event->repeat)
            Input::SetKey(*key, type == EMSCRIPTEN_EVENT_KEYDOWN);
        return EM_TRUE;
    }

    static EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* user) {
        auto* self = static_cast<WebHost*>(user);
        self->hidden_ = event->hidden;
        if (event->hidden)
            self->Suspend();
        else
            self->Resume();
        return EM_FALSE;
    }

    HostConfig config_;
    HostCallbacks callbacks_;
    int width_ = 0;
    int height_ = 0;
    int frame_ = 0;
    double lastMs_ = -1.0;
    bool hidden_ = false;
    int touchId_ = -1;
    bool mouseDown_ = false;
    int presses_ = 0;
    int keyPresses_ = 0;
    Vec2 lastPress_;
    PictureChanges changes_;
    int presents_ = 0;
};

WebHost* gHost = nullptr;

}  // namespace

int RunWeb(const HostConfig& config, const HostCallbacks& callbacks) {
    // Lives as long as the page: the browser keeps calling its frame after main has unwound.
    gHost = new WebHost(config, callbacks);
    gHost->Start();
    return 0;
}

}  // namespace platform

// The page's side: the loader and the tests call these through Module.ccall (see web_pre.js).
extern "C" {

EMSCRIPTEN_KEEPALIVE void tilerun_page_hidden() {
    if (platform::gHost != nullptr)
        platform::gHost->Suspend();
}

/// The same object the native build writes with --state-json, as JSON text. The text stays valid
/// until the next call.
EMSCRIPTEN_KEEPALIVE const char* tilerun_state_json() {
    static std::string text;
    text = platform::StateReport::Build().dump();
    return text.c_str();
}

/// See WebHost::StatusJson.
EMSCRIPTEN_KEEPALIVE const char* tilerun_host_status_json() {
    static std::string text;
    text = platform::gHost != nullptr ? platform::gHost->StatusJson() : "{}";
    return text.c_str();
}

/// Queues a tap on a named interface element; "" when queued, else why not. See
/// HostCallbacks::tapElement.
EMSCRIPTEN_KEEPALIVE const char* tilerun_tap(const char* name) {
    static std::string text;
    text = platform::gHost != nullptr && platform::gHost->callbacks().tapElement
               ? platform::gHost->callbacks().tapElement(name)
               : "the game is not running";
    return text.c_str();
}

/// A named element's framebuffer rectangle as JSON; see HostCallbacks::elementJson.
EMSCRIPTEN_KEEPALIVE const char* tilerun_element_json(const char* name) {
    static std::string text;
    text = platform::gHost != nullptr && platform::gHost->callbacks().elementJson
               ? platform::gHost->callbacks().elementJson(name)
               : "{\"error\":\"the game is not running\"}";
    return text.c_str();
}

/// Runs frames back to back for a measurement; see WebHost::MeasureBatches.
EMSCRIPTEN_KEEPALIVE const char* tilerun_measure_batches(int batches, int perBatch) {
    static std::string text;
    text = platform::gHost != nullptr ? platform::gHost->MeasureBatches(batches, perBatch)
                                      : "{\"error\":\"the game is not running\"}";
    return text.c_str();
}

/// The name of the topmost interface element at framebuffer pixel (x, y); see
/// HostCallbacks::elementAt.
EMSCRIPTEN_KEEPALIVE const char* tilerun_element_at(double x, double y) {
    static std::string text;
    text =
        platform::gHost != nullptr && platform::gHost->callbacks().elementAt
            ? platform::gHost->callbacks().elementAt({static_cast<float>(x), static_cast<float>(y)})
            : "";
    return text.c_str();
}

/// Stores a string preference and saves the store; 1 on success.
EMSCRIPTEN_KEEPALIVE int tilerun_set_preference(const char* key, const char* value) {
    platform::Preferences::SetString(key, value);
    return platform::Preferences::Save() ? 1 : 0;
}

/// Stores an integer preference (a setting) and saves the store; 1 on success. The game reads
/// its settings once, at start: a reload sees the new value.
EMSCRIPTEN_KEEPALIVE int tilerun_set_int_preference(const char* key, int value) {
    platform::Preferences::SetInt(key, value);
    return platform::Preferences::Save() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const char* tilerun_preference(const char* key) {
    static std::string text;
    text = platform::Preferences::GetString(key);
    return text.c_str();
}

/// The usable part of the canvas, as fractions of its size with the origin at the top left
/// (from the page's CSS safe-area insets); becomes the screen's safe area.
EMSCRIPTEN_KEEPALIVE void tilerun_set_safe_area(double left, double top, double width,
                                                double height) {
    const int screenWidth = platform::Screen::width();
    const int screenHeight = platform::Screen::height();
    const float w = static_cast<float>(width * screenWidth);
    const float h = static_cast<float>(height * screenHeight);
    const float x = static_cast<float>(left * screenWidth);
    const float y = static_cast<float>((1.0 - top - height) * screenHeight);
    platform::Screen::SetSafeArea(platform::Rect{x, y, w, h});
}

}  // extern "C"
