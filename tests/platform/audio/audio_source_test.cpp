/*
 * Plays clips through sources into an AudioEngine and checks the mixed stereo samples, either by
 * pulling blocks with Render or by driving Update and reading back the recorded WAV file. Output
 * is interleaved at 48000 frames a second, so frame i has its left sample at out[2 * i] and its
 * right one at out[2 * i + 1]. Constant clips show level and gain, while ramp clips show which
 * clip frame was read. Source state is checked between blocks, since mixing is what moves playback
 * forward.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "audio_test_support.h"
#include "platform/audio.h"

namespace platform {
namespace {

using audio_test::ConstantClip;
using audio_test::RampClip;
using audio_test::Render;

TEST(AudioRecording, TwoSourcesSumInTheWavFile) {
    const std::string path = audio_test::TempPath("audio_two_sources.wav");
    {
        AudioEngine engine;
        ASSERT_TRUE(engine.StartRecording(path));
        // A short mono clip at 0.25 and a longer stereo one at (0.125, 0.5).
        std::vector<float> stereo(2 * 3000);
        for (int i = 0; i < 3000; ++i) {
            stereo[2 * i] = 0.125f;
            stereo[2 * i + 1] = 0.5f;
        }
        AudioSource a({.clip = ConstantClip(0.25f, 1000)}, engine);
        AudioSource b({.clip = AudioClip::FromSamples("stereo", std::move(stereo), 2)}, engine);
        a.Play();
        b.Play();
        for (int frame = 0; frame < 6; ++frame)
            engine.Update(1.0 / 60.0);  // 4800 frames
        ASSERT_TRUE(engine.StopRecording());
    }
    const auto wav = ReadWav(path);
    ASSERT_TRUE(wav.has_value());
    EXPECT_EQ(wav->channels, 2);
    EXPECT_EQ(wav->sampleRate, 48000);
    ASSERT_EQ(wav->frames(), 4800);
    for (int i = 0; i < wav->frames(); ++i) {
        const float left = wav->samples[2 * i];
        const float right = wav->samples[2 * i + 1];
        if (i < 1000) {
            // Both clips overlap here: 0.25 + 0.125 on the left and 0.25 + 0.5 on the right. The
            // mono clip reaches both channels at full level.
            ASSERT_FLOAT_EQ(left, 0.375f) << i;
            ASSERT_FLOAT_EQ(right, 0.75f) << i;
        } else if (i < 3000) {
            ASSERT_FLOAT_EQ(left, 0.125f) << i;
            ASSERT_FLOAT_EQ(right, 0.5f) << i;
        } else {
            // Both clips are over, but the recording still holds the silent frames up to 4800.
            ASSERT_EQ(left, 0.0f) << i;
            ASSERT_EQ(right, 0.0f) << i;
        }
    }
}

TEST(AudioRecording, FrameDurationsAddUpWithoutDrift) {
    const std::string path = audio_test::TempPath("audio_drift.wav");
    AudioEngine engine;
    ASSERT_TRUE(engine.StartRecording(path));
    // 1/144 s is not a whole number of frames; the carried fraction keeps the total exact.
    for (int frame = 0; frame < 144; ++frame)
        engine.Update(1.0 / 144.0);
    ASSERT_TRUE(engine.StopRecording());
    const auto wav = ReadWav(path);
    ASSERT_TRUE(wav.has_value());
    // One update is worth 48000 / 144 = 333.33 frames. Dropping the fraction each time would give
    // 144 * 333 = 47952, far outside the tolerance of one frame.
    EXPECT_NEAR(wav->frames(), 48000, 1);
}

TEST(AudioSource, OneShotClipEndsAfterItsLastFrame) {
    AudioEngine engine;
    AudioSource source({.clip = ConstantClip(0.5f, 100)}, engine);
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    // Clip frames 0 to 98 are read, so one frame is left and the source still counts as playing.
    auto out = Render(engine, 99);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FLOAT_EQ(out[2 * 98], 0.5f);
    out = Render(engine, 10);
    // This is clip frame 99, the last one; the rest of the block is silence.
    EXPECT_FLOAT_EQ(out[0], 0.5f);
    EXPECT_EQ(out[2], 0.0f);
    EXPECT_FALSE(source.isPlaying());
}

TEST(AudioSource, LoopWrapsToTheStartAndKeepsPlaying) {
    AudioEngine engine;
    AudioSource source({.clip = RampClip(100), .loop = true}, engine);
    source.Play();
    const auto out = Render(engine, 1050);
    // The indices sit on both sides of the first wrap and in later passes; the last one, 1049,
    // reads clip frame 49.
    for (int i : {0, 37, 99, 100, 101, 555, 1049}) {
        EXPECT_FLOAT_EQ(out[2 * i], static_cast<float>(i % 100) / 100.0f) << i;
    }
    EXPECT_TRUE(source.isPlaying());
    // 1050 frames are ten full passes and 50 frames more, so time() counts within the current
    // pass, not since Play.
    EXPECT_NEAR(source.time(), 50.0f / 48000.0f, 1e-6f);

    // Turning the loop off lets it finish the pass it is in.
    source.SetLoop(false);
    // The pass stands at frame 50. After 49 more frames only clip frame 99 is unread, and the next
    // single frame ends the clip.
    Render(engine, 49);
    EXPECT_TRUE(source.isPlaying());
    Render(engine, 1);
    EXPECT_FALSE(source.isPlaying());
}

TEST(AudioSource, StopEndsTheMainClipAndTheOneShots) {
    AudioEngine engine;
    AudioSource source({.clip = ConstantClip(0.25f, 10000), .loop = true}, engine);
    source.Play();
    source.PlayOneShot(ConstantClip(0.5f, 10000));
    EXPECT_FLOAT_EQ(Render(engine, 10)[0], 0.75f);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(Render(engine, 10)[0], 0.0f);
}

TEST(AudioSource, OneShotsOverlapAndScale) {
    AudioEngine engine;
    // The source has no main clip, yet its volume still scales its one-shots.
    AudioSource source({.volume = 0.5f}, engine);
    const AudioClip clip = ConstantClip(0.4f, 200);
    source.PlayOneShot(clip, 1.0f);
    source.PlayOneShot(clip, 0.5f);
    const auto out = Render(engine, 300);
    // 0.4 × 0.5 × (1 + 0.5)
    EXPECT_FLOAT_EQ(out[0], 0.3f);
    // Right channel of clip frame 199, the last one. Both one-shots started on the same output
    // frame, so they also end together.
    EXPECT_FLOAT_EQ(out[2 * 199 + 1], 0.3f);
    EXPECT_EQ(out[2 * 200], 0.0f);
    EXPECT_FALSE(source.isPlaying());  // one-shots are not the main clip
}

TEST(AudioSource, PitchChangesDuration) {
    struct Case {
        float pitch;
        int frames;
    };
    // The duration is the clip length divided by the pitch, for example 1000 / 4 = 250 frames.
    // Rendering one frame less and then one more pins the end to the exact frame.
    for (const Case c : {Case{1.0f, 1000}, Case{2.0f, 500}, Case{0.5f, 2000}, Case{4.0f, 250}}) {
        AudioEngine engine;
        AudioSource source({.clip = RampClip(1000), .pitch = c.pitch}, engine);
        source.Play();
        Render(engine, c.frames - 1);
        EXPECT_TRUE(source.isPlaying()) << "pitch " << c.pitch;
        Render(engine, 1);
        EXPECT_FALSE(source.isPlaying()) << "pitch " << c.pitch;
    }
}

TEST(AudioSource, PitchResamplesBetweenFrames) {
    AudioEngine engine;
    AudioSource twice({.clip = RampClip(1000), .pitch = 2.0f}, engine);
    twice.Play();
    auto out = Render(engine, 400);
    EXPECT_FLOAT_EQ(out[2 * 100], 0.2f);  // frame 200 of the clip
    // Silences this source so that only the next one is heard in the second block.
    twice.Stop();

    AudioSource half({.clip = RampClip(1000), .pitch = 0.5f}, engine);
    half.Play();
    out = Render(engine, 400);
    // Output frame 101 falls halfway between clip frames 50 and 51.
    EXPECT_NEAR(out[2 * 101], 0.0505f, 1e-6f);
}

TEST(AudioListener, PauseHoldsSourcesWhereTheyAre) {
    AudioEngine engine;
    AudioSource music({.clip = RampClip(1000)}, engine);
    // Panned fully right, so the left channel carries the music alone and one block shows both
    // sources.
    AudioSource interface({.clip = RampClip(1000), .panStereo = 1.0f, .ignoreListenerPause = true},
                          engine);
    music.Play();
    interface.Play();
    Render(engine, 100);
    engine.SetListenerPaused(true);
    auto out = Render(engine, 200);
    EXPECT_EQ(out[0], 0.0f);        // music is held and silent (left channel)
    EXPECT_FLOAT_EQ(out[1], 0.1f);  // the other source plays on (right channel)
    // Clip frame 100 + 199 = 299: this source moved through the whole block while the listener was
    // paused.
    EXPECT_FLOAT_EQ(out[2 * 199 + 1], 0.299f);
    EXPECT_TRUE(music.isPlaying());
    engine.SetListenerPaused(false);
    out = Render(engine, 10);
    EXPECT_FLOAT_EQ(out[0], 0.1f);  // continues from frame 100
}

TEST(AudioSource, PauseAndUnPause) {
    AudioEngine engine;
    AudioSource source({.clip = RampClip(1000)}, engine);
    source.Play();
    Render(engine, 100);
    source.Pause();
    // A paused source is not playing: isPlaying and isPaused are not true together.
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(source.isPaused());
    EXPECT_EQ(Render(engine, 300)[0], 0.0f);
    source.UnPause();
    EXPECT_TRUE(source.isPlaying());
    // The 300 frames rendered during the pause did not move the position, so playback resumes at
    // clip frame 100.
    EXPECT_FLOAT_EQ(Render(engine, 10)[0], 0.1f);

    // Pausing a source that plays no main clip leaves its one-shots alone.
    AudioSource effects({}, engine);
    effects.Pause();
    EXPECT_FALSE(effects.isPaused());
    engine.PauseAllSources();
    EXPECT_TRUE(source.isPaused());
    engine.UnPauseAllSources();
    EXPECT_FALSE(source.isPaused());
}

TEST(AudioMixer, GroupLevelsApplyToTheirSources) {
    struct Case {
        AudioGroup group;
        const char* parameter;
        float groupDb;
        float masterDb;
        float expectedGain;
    };
    // Decibels add, so gains multiply: -20 dB under a master of -6.0206 dB gives 0.1 * 0.5 = 0.05.
    // The Master row sets the same parameter twice, and its level must count once for a source
    // routed there: 0.1, not 0.01.
    const Case cases[] = {
        {AudioGroup::Music, "MusicVolume", 0.0f, 0.0f, 1.0f},
        {AudioGroup::Music, "MusicVolume", -6.0206f, 0.0f, 0.5f},
        {AudioGroup::Effects, "EffectsVolume", -80.0f, 0.0f, 0.0f},
        {AudioGroup::Environment, "EnvironmentVolume", -20.0f, -6.0206f, 0.05f},
        {AudioGroup::Master, "MasterVolume", -20.0f, -20.0f, 0.1f},
    };
    for (const auto& c : cases) {
        AudioEngine engine;
        ASSERT_TRUE(engine.mixer().SetFloat("MasterVolume", c.masterDb));
        ASSERT_TRUE(engine.mixer().SetFloat(c.parameter, c.groupDb));
        AudioSource routed({.clip = ConstantClip(0.5f, 1000), .group = c.group}, engine);
        routed.Play();
        const auto out = Render(engine, 10);
        EXPECT_NEAR(out[0], 0.5f * c.expectedGain, 1e-6f) << c.parameter << " " << c.groupDb;
        EXPECT_NEAR(out[1], 0.5f * c.expectedGain, 1e-6f) << c.parameter << " " << c.groupDb;
    }
}

TEST(AudioMixer, OtherGroupsAreUnaffected) {
    AudioEngine engine;
    engine.mixer().SetVolumeDb(AudioGroup::Music, kAudioSilenceDb);
    // Hard panning gives each source a channel of its own, so a single block shows the levels of
    // both groups.
    AudioSource music(
        {.clip = ConstantClip(0.5f, 1000), .panStereo = -1.0f, .group = AudioGroup::Music}, engine);
    AudioSource effects(
        {.clip = ConstantClip(0.5f, 1000), .panStereo = 1.0f, .group = AudioGroup::Effects},
        engine);
    music.Play();
    effects.Play();
    const auto out = Render(engine, 10);
    EXPECT_EQ(out[0], 0.0f);
    EXPECT_FLOAT_EQ(out[1], 0.5f);
}

TEST(AudioMixer, LevelChangeWhilePlayingRampsOverOneBlock) {
    AudioEngine engine;
    AudioSource source({.clip = ConstantClip(0.5f, 48000), .group = AudioGroup::Music}, engine);
    source.Play();
    // Plays at the old level first, so that the change meets a voice that is already sounding.
    Render(engine, 256);
    // -6.0206 dB halves the gain, which takes the output from 0.5 down to 0.25.
    engine.mixer().SetFloat("MusicVolume", -6.0206f);
    const auto out = Render(engine, 512);
    // No jump: the first frame after the change is still near the old level...
    EXPECT_GT(out[0], 0.49f);
    // ...and from the next block on the new level holds exactly.
    EXPECT_NEAR(out[2 * 300], 0.25f, 1e-6f);
    // The ramp must never rise on its way down; 1e-7 allows for rounding between neighbouring
    // frames.
    for (int i = 1; i < 256; ++i)
        ASSERT_LE(out[2 * i], out[2 * (i - 1)] + 1e-7f) << i;
}

TEST(AudioMixer, OutputIsClampedToFullScale) {
    AudioEngine engine;
    AudioSource source({}, engine);
    for (int i = 0; i < 4; ++i)
        source.PlayOneShot(ConstantClip(0.5f, 100));
    // Four one-shots of 0.5 sum to 2.0, which is held at 1.0.
    EXPECT_EQ(Render(engine, 10)[0], 1.0f);
}

TEST(AudioEngine, BusyVoicesGiveWayOneShotsFirst) {
    AudioEngine engine;
    AudioSource music(
        {.clip = ConstantClip(0.25f, 48000), .loop = true, .group = AudioGroup::Music}, engine);
    music.Play();
    AudioSource effects({}, engine);
    for (int i = 0; i < 100; ++i)
        effects.PlayOneShot(ConstantClip(0.001f, 48000));
    // Only so many voices mix at once; new one-shots replace the oldest ones, never the music.
    const auto out = Render(engine, 10);
    EXPECT_TRUE(music.isPlaying());
    // 0.063 is 63 one-shots of 0.001, which with the music makes 64 voices. The other 37 of the
    // 100 one-shots have given way.
    EXPECT_NEAR(out[0], 0.25f + 0.063f, 1e-5f);

    // With main clips only, the oldest one goes and says so.
    AudioEngine full;
    std::vector<std::unique_ptr<AudioSource>> sources;
    // One source more than the 64 voices that mix at once, so the last Play costs the first source
    // its voice.
    for (int i = 0; i < 65; ++i) {
        sources.push_back(std::make_unique<AudioSource>(
            AudioSourceDef{.clip = ConstantClip(0.001f, 48000)}, full));
        sources.back()->Play();
    }
    Render(full, 10);
    EXPECT_FALSE(sources.front()->isPlaying());
    EXPECT_TRUE(sources.back()->isPlaying());
}

TEST(AudioEngine, BurstLargerThanTheQueueLosesNothing) {
    AudioEngine engine;
    AudioSource source({.clip = ConstantClip(0.5f, 48000), .loop = true}, engine);
    source.Play();
    // Far more commands than the queue holds, all before the mixer runs once.
    for (int i = 0; i < 10000; ++i)
        source.SetVolume(i % 2 == 0 ? 1.0f : 0.9f);
    source.SetVolume(0.5f);
    engine.Update(1.0 / 60.0);
    EXPECT_EQ(engine.commandsApplied(), engine.commandsPosted());
    // Reads the last frame of the block, well past any ramp from the earlier volume: 0.5 * 0.5 =
    // 0.25.
    EXPECT_FLOAT_EQ(Render(engine, 300)[2 * 299], 0.25f);
}

TEST(AudioEngine, ClipsAreFreedOnceNothingPlaysThem) {
    AudioEngine engine;
    AudioSource source({}, engine);
    // A weak pointer shows when the last owner lets go without keeping the sample data alive
    // itself.
    std::weak_ptr<audio_detail::ClipData> watch;
    {
        AudioClip clip = ConstantClip(0.1f, 100);
        watch = clip.data();
        source.PlayOneShot(clip);
    }
    engine.Update(0.0);  // applies the command, mixes nothing
    EXPECT_FALSE(watch.expired()) << "a voice still reads the clip";
    // 1/60 s mixes 800 frames, more than the clip's 100, so the voice ends and the data is
    // released within this one update.
    engine.Update(1.0 / 60.0);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(engine.clipsHeld(), 0u);
}

TEST(AudioEngine, DestroyedSourceFallsSilent) {
    AudioEngine engine;
    {
        AudioSource source({.clip = ConstantClip(0.5f, 48000), .loop = true}, engine);
        source.Play();
        EXPECT_EQ(engine.sources().size(), 1u);
    }
    // Destruction takes the source off the engine's list and ends its looping voice, although
    // nothing called Stop.
    EXPECT_TRUE(engine.sources().empty());
    EXPECT_EQ(Render(engine, 10)[0], 0.0f);
}

}  // namespace
}  // namespace platform
