#include "platform/audio_stage.h"
#include "platform/time.h"

namespace platform {

AudioMixStage::AudioMixStage(AudioEngine& engine) : engine_(engine) {
    FrameLoop::AddStage(FrameSlot::Audio, *this);
}

void AudioMixStage::Run() {
    engine_.Update(Time::unscaledDeltaTime());
}

}  // namespace platform
