#pragma once

#include "platform/audio_engine.h"
#include "platform/frame.h"

namespace platform {

/// The frame's "audio mix" stage: once per frame, in FrameSlot::Audio, runs the engine's
/// per-frame work with the frame's unscaled time (sound keeps its pace while the game is paused
/// with a time scale of 0). It is in the frame loop while it exists.
class AudioMixStage final : public FrameStage {
public:
    explicit AudioMixStage(AudioEngine& engine = AudioEngine::Default());

    void Run() override;

private:
    AudioEngine& engine_;
};

}  // namespace platform
