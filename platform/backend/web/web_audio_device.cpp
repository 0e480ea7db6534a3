#include "platform/backend/web/web_audio_device.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <span>

#include "platform/audio_clip.h"
#include "platform/audio_engine.h"
#include "platform/host.h"

namespace platform {
namespace {

// Scheduled sound kept ahead of the browser's clock: enough to ride out a slow frame or two,
// short enough that effects still feel tied to the tap.
constexpr double kRefillBelowSeconds = 0.06;
constexpr double kFillToSeconds = 0.14;
// Longer gaps (a hidden tab, a debugger) are not caught up: the mix skips ahead by this much.
constexpr double kMaxCatchUpSeconds = 0.1;

// clang-format off
EM_JS(void, tilerun_audio_open, (int sampleRate), {
    var audio = Module.tilerunAudio = Module.tilerunAudio || {};
    audio.open = true;
    audio.rate = sampleRate;
    if (audio.listening) return;
    audio.listening = true;
    // Browsers allow sound to start only inside a user gesture.
    var start = function() {
        if (!audio.open) return;
        try {
            if (!audio.context) {
                var Context = window.AudioContext || window.webkitAudioContext;
                if (!Context) return;
                try {
                    audio.context = new Context({sampleRate: sampleRate, latencyHint: 'interactive'});
                } catch (e) {
                    audio.context = new Context();
                }
                audio.next = 0;
            }
            if (audio.context.state !== 'running' && !document.hidden) audio.context.resume();
        } catch (e) {
            console.warn('tilerun: sound could not start: ' + e);
        }
    };
    ['touchend', 'mousedown', 'keydown', 'click'].forEach(function(type) {
        window.addEventListener(type, start, {capture: true, passive: true});
    });
    document.addEventListener('visibilitychange', function() {
        if (!audio.context) return;
        if (document.hidden) audio.context.suspend();
        else if (audio.open) audio.context.resume();
    });
});

// Seconds of sound scheduled ahead of the browser's clock; -1 while no context is running.
EM_JS(double, tilerun_audio_ahead, (void), {
    var audio = Module.tilerunAudio;
    if (!audio || !audio.open || !audio.context || audio.context.state !== 'running') return -1;
    var now = audio.context.currentTime;
    if (audio.next < now) audio.next = now + 0.02;
    return audio.next - now;
});

// Schedules `frames` interleaved stereo frames right after what is already queued.
EM_JS(void, tilerun_audio_queue, (const float* samples, int frames), {
    var audio = Module.tilerunAudio;
    var context = audio.context;
    var buffer = context.createBuffer(2, frames, audio.rate);
    var left = buffer.getChannelData(0);
    var right = buffer.getChannelData(1);
    var base = samples >> 2;
    for (var i = 0; i < frames; i++) {
        left[i] = HEAPF32[base + 2 * i];
        right[i] = HEAPF32[base + 2 * i + 1];
    }
    var source = context.createBufferSource();
    source.buffer = buffer;
    source.connect(context.destination);
    source.start(audio.next);
    audio.next += frames / audio.rate;
});

EM_JS(void, tilerun_audio_close, (void), {
    var audio = Module.tilerunAudio;
    if (!audio) return;
    audio.open = false;
    if (audio.context && audio.context.state === 'running') audio.context.suspend();
});
// clang-format on

}  // namespace

WebAudioDevice::~WebAudioDevice() {
    Close();
}

bool WebAudioDevice::Open(AudioEngine& engine, std::string&) {
    engine_ = &engine;
    lastPumpMs_ = -1.0;
    block_.assign(static_cast<std::size_t>(kFillToSeconds * kAudioSampleRate + 1) * 2, 0.0f);
    tilerun_audio_open(kAudioSampleRate);
    return true;
}

void WebAudioDevice::Close() {
    if (engine_ == nullptr)
        return;
    tilerun_audio_close();
    engine_ = nullptr;
}

void WebAudioDevice::RenderFrames(int frames) {
    while (frames > 0) {
        const int chunk = std::min(frames, static_cast<int>(block_.size() / 2));
        engine_->Render(std::span<float>(block_.data(), static_cast<std::size_t>(chunk) * 2));
        frames -= chunk;
    }
}

void WebAudioDevice::Pump() {
    if (engine_ == nullptr)
        return;
    const double nowMs = emscripten_get_now();
    const double elapsed =
        lastPumpMs_ < 0 ? 0.0 : std::min(kMaxCatchUpSeconds, (nowMs - lastPumpMs_) / 1000.0);
    lastPumpMs_ = nowMs;

    const double ahead = tilerun_audio_ahead();
    if (ahead < 0) {
        // No sound allowed yet: keep the mix moving at the frame's pace, heard by nobody.
        RenderFrames(static_cast<int>(std::lround(elapsed * kAudioSampleRate)));
        return;
    }
    if (ahead >= kRefillBelowSeconds)
        return;
    const int frames = static_cast<int>(std::ceil((kFillToSeconds - ahead) * kAudioSampleRate));
    const int chunk = std::min(frames, static_cast<int>(block_.size() / 2));
    engine_->Render(std::span<float>(block_.data(), static_cast<std::size_t>(chunk) * 2));
    tilerun_audio_queue(block_.data(), chunk);
}

std::unique_ptr<AudioDevice> CreateAudioDevice() {
    return std::make_unique<WebAudioDevice>();
}

}  // namespace platform
