/*
 * Drives a two-source music fader frame by frame and checks which source holds which clip, how
 * loud it is and whether it plays. A crossfade brings the new clip in on the idle source, while a
 * switch without a fade stays on the current one. Most tests therefore begin with a zero-length
 * fade to get one track running on source 0, then start the change under test and step the runtime
 * until `fading()` turns false.
 */
#include "audio/music_crossfader.h"

#include <gtest/gtest.h>

#include "audio/sound_probe.h"
#include "core/runtime_test_env.h"
#include "platform/log.h"

namespace audio {
namespace {

using testing::ProbeClip;

class MusicCrossfaderTest : public ::testing::Test {
protected:
    // `env` is a member, so it is already constructed when this body creates the object.
    // `CreateDefaultSources` has to run before any test calls `source()`, which dereferences the
    // slots unchecked.
    MusicCrossfaderTest() {
        auto& object = platform::GameObject::Create("Music");
        fader = &object.AddComponent<MusicCrossfader>();
        fader->CreateDefaultSources();
    }
    platform::AudioSource& source(int index) { return *fader->audioSources[index]; }
    // Counts the sources that are sounding: 2 in the middle of a crossfade, 1 on a settled track,
    // 0 after a stop.
    int playing() { return int(source(0).isPlaying()) + int(source(1).isPlaying()); }

    core::testing::RuntimeEnv env;
    MusicCrossfader* fader = nullptr;
    platform::AudioClip a = ProbeClip("a");
    platform::AudioClip b = ProbeClip("b");
    platform::AudioClip c = ProbeClip("c");
};

TEST_F(MusicCrossfaderTest, NothingPlayingOrZeroFadeSwitchesAtOnceOnTheCurrentSource) {
    // There is nothing to fade from, so the two seconds are ignored and the clip starts at full
    // volume.
    fader->CrossfadeToClip(a, 2.0f);
    EXPECT_EQ(fader->currentSource(), 0);
    EXPECT_EQ(source(0).clip().name(), "a");
    EXPECT_EQ(source(0).volume(), 1.0f);
    EXPECT_FALSE(fader->fading());
    fader->CrossfadeToClip(b, 0.0f);
    EXPECT_EQ(fader->currentSource(), 0);
    EXPECT_EQ(source(0).clip().name(), "b");
    EXPECT_EQ(playing(), 1);
}

TEST_F(MusicCrossfaderTest, CrossfadeSwapsSourcesAndTheOutgoingVolumeNeverRises) {
    fader->CrossfadeToClip(a, 0.0f);
    fader->CrossfadeToClip(b, 0.5f);
    float lastOut = source(0).volume();
    float lastIn = source(1).volume();
    // The cap of 40 frames ends the loop even if the fade never finishes. A 0.25 s fade is
    // expected to take 15 to 17 frames, so 0.5 s needs roughly 30.
    for (int frame = 0; frame < 40 && fader->fading(); ++frame) {
        env.Frames(1);
        // Asked again after the frame, since the frame that ends the fade also stops source 0 and
        // clears its clip. That final state is checked after the loop.
        if (fader->fading()) {
            EXPECT_LE(source(0).volume(), lastOut);
            EXPECT_GE(source(1).volume(), lastIn);
            lastOut = source(0).volume();
            lastIn = source(1).volume();
        }
    }
    EXPECT_FALSE(fader->fading());
    EXPECT_EQ(fader->currentSource(), 1);
    EXPECT_EQ(source(1).clip().name(), "b");
    EXPECT_EQ(source(1).volume(), 1.0f);
    EXPECT_FALSE(source(0).isPlaying());
    EXPECT_FALSE(source(0).clip());
}

TEST_F(MusicCrossfaderTest, NegativeDurationUsesTheComponentsFade) {
    fader->fadeDuration = 0.25f;
    fader->CrossfadeToClip(a, 0.0f);
    // Any result near 16 frames must come from the 0.25 s set on the component, as -1 is no usable
    // length.
    fader->CrossfadeToClip(b, -1.0f);
    const int frames = env.FramesUntil([&] { return !fader->fading(); });
    EXPECT_NEAR(frames, 16, 1);
}

TEST_F(MusicCrossfaderTest, ASecondCrossfadeReusesTheIncomingSource) {
    fader->CrossfadeToClip(a, 0.0f);
    fader->CrossfadeToClip(b, 1.0f);
    env.Frames(10);
    // With both sources busy, the half-risen `b` is replaced on source 1 while `a` keeps fading
    // out on source 0. Two sources are thus enough however often the music changes.
    fader->CrossfadeToClip(c, 1.0f);
    EXPECT_EQ(source(1).clip().name(), "c");
    EXPECT_EQ(source(0).clip().name(), "a");
    EXPECT_EQ(playing(), 2);
    env.FramesUntil([&] { return !fader->fading(); });
    EXPECT_EQ(fader->currentSource(), 1);
    EXPECT_EQ(playing(), 1);
}

TEST_F(MusicCrossfaderTest, StopMidCrossfadeLeavesAtMostOneSourcePlaying) {
    fader->CrossfadeToClip(a, 0.0f);
    fader->CrossfadeToClip(b, 1.0f);
    env.Frames(10);
    // The incoming source is dropped at once and loses its clip. What may still sound is the
    // outgoing one, which fades to silence over the half second.
    fader->StopMusic(0.5f);
    EXPECT_LE(playing(), 1);
    EXPECT_FALSE(source(1).clip());
    env.FramesUntil([&] { return !fader->fading(); });
    EXPECT_EQ(playing(), 0);
}

TEST_F(MusicCrossfaderTest, StopWithZeroDurationStopsAtOnce) {
    fader->CrossfadeToClip(a, 0.0f);
    fader->StopMusic(0.0f);
    EXPECT_FALSE(fader->IsPlaying());
    EXPECT_FALSE(source(0).clip());
}

TEST_F(MusicCrossfaderTest, PauseAndResumeActOnBothSourcesMidCrossfade) {
    fader->CrossfadeToClip(a, 0.0f);
    fader->CrossfadeToClip(b, 1.0f);
    fader->Pause();
    EXPECT_TRUE(source(0).isPaused());
    EXPECT_TRUE(source(1).isPaused());
    fader->Resume();
    EXPECT_EQ(playing(), 2);
}

TEST_F(MusicCrossfaderTest, EmptySlotsAreReportedOnceAndEveryCallDoesNothing) {
    platform::LogCapture log;
    auto& broken = platform::GameObject::Create("Broken").AddComponent<MusicCrossfader>();
    // Without `CreateDefaultSources`, just slot 0 is filled by hand. The capture already runs, so
    // the single entry expected below covers the frame and all three calls together.
    broken.audioSources[0] = std::make_unique<platform::AudioSource>();
    env.Frames(1);
    broken.CrossfadeToClip(a, 0.0f);
    broken.StopMusic(1.0f);
    broken.Pause();
    EXPECT_FALSE(broken.usable());
    EXPECT_FALSE(broken.audioSources[0]->isPlaying());
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].message, "Two Audio Sources are required!");
}

}  // namespace
}  // namespace audio
