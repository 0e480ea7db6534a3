/*
 * Checks the reading and writing of WAV files, and the AudioRecorder that builds one block by
 * block. WriteWav and ReadWav handle a whole file in one call, while a recorder goes through Open,
 * Append and Close, or leaves the last step to its destructor. Failures come back as false or an
 * empty optional, and LogCapture lets the tests check the error text that goes with them.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "audio_test_support.h"
#include "platform/audio.h"
#include "platform/log.h"

namespace platform {
namespace {

TEST(Wav, WriteThenReadGivesTheSameSamples) {
    const std::string path = audio_test::TempPath("audio_roundtrip.wav");
    const std::vector<float> samples = {0.0f, 1.0f, -1.0f, 0.5f, 0.25f, -0.125f};
    ASSERT_TRUE(WriteWav(path, samples, 2, 48000));
    // 58 bytes come before the sample data, and the six samples take 4 bytes each, which makes 82.
    EXPECT_EQ(std::filesystem::file_size(path), 58u + samples.size() * 4);
    const auto wav = ReadWav(path);
    ASSERT_TRUE(wav.has_value());
    EXPECT_EQ(wav->channels, 2);
    EXPECT_EQ(wav->sampleRate, 48000);
    EXPECT_EQ(wav->samples, samples);

    // Writes over the same path, so samples left from the first file would show up in the frame
    // count.
    ASSERT_TRUE(WriteWav(path, {}, 1, 22050));
    const auto empty = ReadWav(path);
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(empty->channels, 1);
    EXPECT_EQ(empty->frames(), 0);
}

TEST(Wav, ReadsSixteenBitPcm) {
    const std::string path = audio_test::TempPath("audio_pcm16.wav");
    const unsigned char file[] = {'R',  'I',  'F', 'F', 40, 0,    0, 0, 'W',  'A',  'V',  'E',
                                  'f',  'm',  't', ' ', 16, 0,    0, 0, 1,    0,    1,    0,
                                  0x80, 0xBB, 0,   0,   0,  0x77, 1, 0, 2,    0,    16,   0,
                                  'd',  'a',  't', 'a', 4,  0,    0, 0, 0x00, 0x40, 0x00, 0xC0};
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(file, 1, sizeof file, f);
    std::fclose(f);
    const auto wav = ReadWav(path);
    ASSERT_TRUE(wav.has_value());
    ASSERT_EQ(wav->samples.size(), 2u);
    EXPECT_FLOAT_EQ(wav->samples[0], 0.5f);
    EXPECT_FLOAT_EQ(wav->samples[1], -0.5f);
}

TEST(Wav, BadFilesAreReportedNotCrashedOn) {
    const std::string path = audio_test::TempPath("audio_not_a_wav.wav");
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fputs("RIFF\x04\x00\x00\x00WAVEjunk", f);
    std::fclose(f);
    LogCapture log;
    EXPECT_FALSE(ReadWav(path).has_value());
    EXPECT_FALSE(ReadWav(audio_test::TempPath("no_such_dir/none.wav")).has_value());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not a readable WAV file"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot open WAV file"));
}

TEST(AudioRecorder, UnwritablePathFailsWithAnError) {
    LogCapture log;
    AudioEngine engine;
    EXPECT_FALSE(engine.StartRecording(audio_test::TempPath("no_such_dir/session.wav")));
    EXPECT_FALSE(engine.recording());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot create the sound recording"));
    // The start failed, so there is no recording to stop and the call returns false.
    EXPECT_FALSE(engine.StopRecording());
}

TEST(AudioRecorder, HeaderIsCompletedOnDestruction) {
    const std::string path = audio_test::TempPath("audio_recorder_dtor.wav");
    {
        // The recorder leaves this scope without a call to Close, so its destructor has to finish
        // the file before ReadWav opens it.
        AudioRecorder recorder;
        ASSERT_TRUE(recorder.Open(path));
        const std::vector<float> block(2 * 100, 0.25f);
        recorder.Append(block);
        recorder.Append(block);
        // Counts stereo frames, not floats: each block of 200 floats adds 100.
        EXPECT_EQ(recorder.framesWritten(), 200u);
    }
    const auto wav = ReadWav(path);
    ASSERT_TRUE(wav.has_value());
    EXPECT_EQ(wav->frames(), 200);
    EXPECT_FLOAT_EQ(wav->samples[399], 0.25f);
}

TEST(AudioRecorder, UnclosedFileIsReadableUpToTheLastSecond) {
    const std::string path = audio_test::TempPath("audio_recorder_unclosed.wav");
    AudioRecorder recorder;
    ASSERT_TRUE(recorder.Open(path));
    const std::vector<float> block(2 * 4800, 0.5f);
    for (int i = 0; i < 25; ++i)
        recorder.Append(block);  // 2.5 s
    // Read while still open, as after a process that never closed it.
    const auto wav = ReadWav(path);
    ASSERT_TRUE(wav.has_value());
    // 25 blocks of 4800 frames are 120000, but the header so far covers only the two full seconds,
    // 2 * 48000. The last half second is not counted until Close.
    EXPECT_EQ(wav->frames(), 96000);
    EXPECT_FLOAT_EQ(wav->samples.back(), 0.5f);
    EXPECT_TRUE(recorder.Close());
    // Close brings the header up to the full 120000 frames.
    EXPECT_EQ(ReadWav(path)->frames(), 120000);
}

}  // namespace
}  // namespace platform
