/*
 * Runs whole frames through FrameLoop and checks that a live AudioMixStage makes the engine mix
 * each frame's real duration, so a clip of 1600 samples ends after two frames of 1/60 s with the
 * time scale at zero.
 */
#include "platform/audio_stage.h"

#include <gtest/gtest.h>

#include "audio_test_support.h"
#include "platform/audio.h"
#include "platform/time.h"

namespace platform {
namespace {

TEST(AudioMixStage, MixesEachFramesShareOfSoundEvenWhenTimeStands) {
    AudioEngine engine;
    AudioMixStage stage(engine);
    AudioSource source({.clip = audio_test::ConstantClip(0.5f, 1600)}, engine);
    source.Play();
    const float previousScale = Time::timeScale();
    Time::SetTimeScale(0.0f);
    FrameLoop::Frame(1.0f / 60.0f);
    EXPECT_TRUE(source.isPlaying());
    FrameLoop::Frame(1.0f / 60.0f);  // two frames of 800 samples: the clip is over
    EXPECT_FALSE(source.isPlaying());
    Time::SetTimeScale(previousScale);
}

}  // namespace
}  // namespace platform
