/*
 * Runs an engine against a real SDL output under a driver picked through the environment: one that
 * does not exist, then the dummy one, closed either explicitly or by destruction. The driver has
 * to be chosen before OpenOutput is called. While no output is open, the time passed to Update
 * moves the sounds on; while one is open, its callback thread does, and the test only polls.
 */
#include "platform/backend/desktop/sdl_audio_device.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "audio_test_support.h"
#include "platform/audio.h"
#include "platform/log.h"

namespace platform {
namespace {

// Chooses SDL's audio driver for one test and restores the environment afterwards.
class DriverOverride {
public:
    // The old value is copied into a string, because the pointer from getenv may no longer be
    // valid once setenv has changed the variable.
    explicit DriverOverride(const char* driver) {
        if (const char* old = std::getenv("SDL_AUDIODRIVER"))
            saved_ = old;
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~DriverOverride() {
        // With nothing saved the variable is removed, so the driver chosen here does not leak into
        // later tests.
        if (saved_.empty()) {
            unsetenv("SDL_AUDIODRIVER");
        } else {
            setenv("SDL_AUDIODRIVER", saved_.c_str(), 1);
        }
    }

private:
    std::string saved_;
};

TEST(SdlAudioDevice, NoDeviceMeansSilentWithOneWarning) {
    DriverOverride driver("no-such-driver");
    LogCapture log;
    AudioEngine engine;
    SdlAudioDevice device;
    EXPECT_FALSE(engine.OpenOutput(device));
    // The second attempt fails like the first but must not log again, which the count of one entry
    // checks.
    EXPECT_FALSE(engine.OpenOutput(device));
    EXPECT_FALSE(engine.outputOpen());
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, LogLevel::Warning);
    EXPECT_NE(log.Entries()[0].message.find("runs silent"), std::string::npos);

    // The frame still drives the mixer, so sounds end on time.
    AudioSource source({.clip = audio_test::ConstantClip(0.5f, 800)}, engine);
    source.Play();
    // 800 samples last exactly 1/60 s at 48000 samples a second, so this single frame plays the
    // clip to its end.
    engine.Update(1.0 / 60.0);
    EXPECT_FALSE(source.isPlaying());
}

TEST(SdlAudioDevice, CallbackThreadMixesTheEngine) {
    // SDL's dummy driver has no sound card behind it but runs the callback thread as a real one.
    DriverOverride driver("dummy");
    AudioEngine engine;
    // Declared after the engine, so it is destroyed first and its callback thread cannot outlive
    // the engine it mixes.
    SdlAudioDevice device;
    if (!engine.OpenOutput(device))
        GTEST_SKIP() << "SDL was built without its dummy driver";
    EXPECT_TRUE(device.isOpen());
    AudioSource source({.clip = audio_test::ConstantClip(0.5f, 2400)}, engine);
    source.Play();
    // A bound for the wait: if the callback never mixes, the loop still ends and the check after
    // it fails instead of hanging.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (source.isPlaying() && std::chrono::steady_clock::now() < deadline) {
        // No frame time is passed, so any progress of the clip has to come from the callback
        // thread.
        engine.Update(0.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(source.isPlaying());
    // Recording needs the frame-driven mix.
    EXPECT_FALSE(engine.StartRecording(audio_test::TempPath("audio_while_open.wav")));
    engine.CloseOutput();
    EXPECT_FALSE(device.isOpen());
    EXPECT_FALSE(engine.outputOpen());
}

TEST(SdlAudioDevice, DestroyedWhileOpenLeavesTheEngineFrameDriven) {
    DriverOverride driver("dummy");
    AudioEngine engine;
    {
        // The inner scope destroys the device while it is still open and the engine lives on,
        // without a call to CloseOutput.
        SdlAudioDevice device;
        if (!engine.OpenOutput(device))
            GTEST_SKIP() << "SDL was built without its dummy driver";
    }
    EXPECT_FALSE(engine.outputOpen());
    AudioSource source({.clip = audio_test::ConstantClip(0.5f, 800)}, engine);
    source.Play();
    engine.Update(1.0 / 60.0);
    EXPECT_FALSE(source.isPlaying());
}

}  // namespace
}  // namespace platform
