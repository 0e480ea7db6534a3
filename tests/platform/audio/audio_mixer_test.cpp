/*
 * Checks the conversion between decibels and linear gain, then the mixer's four named volume
 * parameters. A name and its AudioGroup reach the same stored level, so a value set through
 * SetFloat is read back through volumeDb and gain. Levels stay between kAudioSilenceDb and
 * kAudioMaxDb, and a refused call leaves both the mixer and the caller's variable as they were.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "audio_test_support.h"
#include "platform/audio.h"

namespace platform {
namespace {

TEST(DecibelsToGain, Table) {
    struct Case {
        float decibels;
        float gain;
    };
    const Case cases[] = {
        {0.0f, 1.0f},         {-6.0206f, 0.5f},
        {-20.0f, 0.1f},       {-40.0f, 0.01f},
        {-79.9f, 1.0116e-4f}, {-80.0f, 0.0f},
        {-100.0f, 0.0f},      {6.0206f, 2.0f},
        {20.0f, 10.0f},       {std::numeric_limits<float>::quiet_NaN(), 0.0f},
    };
    for (const auto& c : cases) {
        // The tolerance is 0.1 % of the expected gain plus 1e-7, so a small gain such as 1.0116e-4
        // is still checked closely and an expected zero keeps a little room.
        EXPECT_NEAR(DecibelsToGain(c.decibels), c.gain, c.gain * 1e-3f + 1e-7f)
            << c.decibels << " dB";
    }
}

TEST(GainToDecibels, InvertsAndFloorsAtSilence) {
    EXPECT_NEAR(GainToDecibels(1.0f), 0.0f, 1e-5f);
    EXPECT_NEAR(GainToDecibels(0.5f), -6.0206f, 1e-3f);
    // The other direction does not mirror this point: DecibelsToGain(-80) is 0, not 0.0001.
    EXPECT_NEAR(GainToDecibels(0.0001f), -80.0f, 1e-3f);
    EXPECT_EQ(GainToDecibels(0.0f), kAudioSilenceDb);
    EXPECT_EQ(GainToDecibels(-1.0f), kAudioSilenceDb);
}

TEST(AudioMixer, ExposedParametersByName) {
    AudioEngine engine;
    AudioMixer& mixer = engine.mixer();
    for (const char* name : {"MasterVolume", "MusicVolume", "EffectsVolume", "EnvironmentVolume"}) {
        float value = 123.0f;
        ASSERT_TRUE(mixer.GetFloat(name, value)) << name;
        EXPECT_EQ(value, 0.0f) << name;
        EXPECT_TRUE(mixer.SetFloat(name, -12.5f)) << name;
        EXPECT_TRUE(mixer.GetFloat(name, value));
        EXPECT_EQ(value, -12.5f) << name;
    }
    EXPECT_EQ(mixer.volumeDb(AudioGroup::Music), -12.5f);

    float untouched = 7.0f;
    EXPECT_FALSE(mixer.SetFloat("ButtonLayoutDirection", 0.0f));
    // Names are case-sensitive, and a failed read must not write to its output argument.
    EXPECT_FALSE(mixer.GetFloat("musicvolume", untouched));
    EXPECT_EQ(untouched, 7.0f);
    EXPECT_FALSE(mixer.SetFloat("MusicVolume", std::numeric_limits<float>::quiet_NaN()));
    EXPECT_EQ(mixer.volumeDb(AudioGroup::Music), -12.5f);

    // Out-of-range levels are held at the ends rather than refused.
    EXPECT_TRUE(mixer.SetFloat("EffectsVolume", -200.0f));
    EXPECT_EQ(mixer.volumeDb(AudioGroup::Effects), kAudioSilenceDb);
    EXPECT_EQ(mixer.gain(AudioGroup::Effects), 0.0f);
    mixer.SetVolumeDb(AudioGroup::Environment, 99.0f);
    EXPECT_EQ(mixer.volumeDb(AudioGroup::Environment), kAudioMaxDb);
}

}  // namespace
}  // namespace platform
