/*
 * Updates the audio engine once per run, passing it the unscaled frame time.
 */
#include "platform/audio_stage.h"
#include "platform/time.h"

namespace platform {

AudioMixStage::AudioMixStage(AudioEngine& engine) : FrameStage(FrameSlot::Audio), engine_(engine) {}

void AudioMixStage::Run() {
    engine_.Update(Time::unscaledDeltaTime());
}

}  // namespace platform
