#pragma once

#include <vector>

#include "platform/audio_device.h"

namespace platform {

/// Browser sound output: Web Audio, fed from the game loop. Each frame `Pump` tops the browser's
/// queue of scheduled buffers up to a little over a tenth of a second, mixing those blocks with
/// `AudioEngine::Render`. Browsers only let sound start after a tap, click or key press, so the
/// audio context is created (or resumed) on the first such gesture; until then, and while the
/// page is hidden, the mix is run and dropped at the frame's pace so that sounds keep their time.
class WebAudioDevice final : public AudioDevice {
public:
    WebAudioDevice() = default;
    ~WebAudioDevice() override;
    WebAudioDevice(const WebAudioDevice&) = delete;
    WebAudioDevice& operator=(const WebAudioDevice&) = delete;

    bool Open(AudioEngine& engine, std::string& error) override;
    void Close() override;
    void Pump() override;

private:
    void RenderFrames(int frames);

    AudioEngine* engine_ = nullptr;
    std::vector<float> block_;
    double lastPumpMs_ = -1.0;
};

}  // namespace platform
