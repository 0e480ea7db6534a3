/*
 * Checks the bounded queue between one producer and one consumer, first alone on a single thread,
 * then with two threads racing, and at last inside the engine. There the test thread posts
 * commands through sources and the mixer while a device thread calls Render. The engine counts
 * commands posted and applied, and the test waits for the two to meet before it stops the thread
 * and renders by itself.
 */
#include "platform/audio/spsc_queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "audio_test_support.h"
#include "platform/audio.h"

namespace platform {
namespace {

TEST(SpscQueue, RefusesWhenFullAndKeepsOrder) {
    audio_detail::SpscQueue<int, 4> queue;
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(queue.TryPush(i));
    // All four slots are usable: the queue holds as many elements as its size says, and the fifth
    // push is refused without disturbing the others.
    EXPECT_FALSE(queue.TryPush(99));
    int value = -1;
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(queue.TryPop(value));
        EXPECT_EQ(value, i);
    }
    EXPECT_FALSE(queue.TryPop(value));
    // Wrapping around the ring many times.
    for (int i = 0; i < 100; ++i) {
        // One element at a time goes through four slots, so each slot is reused about 25 times.
        ASSERT_TRUE(queue.TryPush(i));
        ASSERT_TRUE(queue.TryPop(value));
        ASSERT_EQ(value, i);
    }
}

TEST(SpscQueue, TwoThreadsPassEveryElementInOrder) {
    struct Item {
        std::uint64_t sequence;
        // Derived from the sequence number, so an item read while only half written shows up as a
        // mismatch between the two fields.
        std::uint64_t check;
    };
    // Static, so that the producer's lambda can use it without a capture.
    static audio_detail::SpscQueue<Item, 256> queue;
    constexpr std::uint64_t kCount = 500000;
    // The index moves on only after a successful push. When the queue is full the producer tries
    // the same item again, so none is skipped.
    std::thread producer([] {
        for (std::uint64_t i = 0; i < kCount;) {
            if (queue.TryPush({i, i * 2654435761u}))
                ++i;
        }
    });
    std::uint64_t expected = 0;
    bool ordered = true;
    Item item{};
    while (expected < kCount) {
        if (!queue.TryPop(item))
            continue;
        if (item.sequence != expected || item.check != expected * 2654435761u)
            ordered = false;
        ++expected;
    }
    producer.join();
    EXPECT_TRUE(ordered);
    EXPECT_FALSE(queue.TryPop(item));
}

// An output that mixes on a thread of its own as fast as it can, like a sound card would.
class ThreadDevice final : public AudioDevice {
public:
    // The thread has to be joined before the members go, since destroying a joinable std::thread
    // terminates the program.
    ~ThreadDevice() override { Close(); }
    bool Open(AudioEngine& engine, std::string&) override {
        // Set before the thread starts, otherwise its loop could read false and end without mixing
        // a block.
        running_ = true;
        thread_ = std::thread([this, &engine] {
            std::vector<float> block(2 * 512);
            while (running_.load()) {
                engine.Render(block);
                blocks_.fetch_add(1);
            }
        });
        return true;
    }
    // Clears the flag first so that the join waits for no more than the block in progress. It may
    // be called repeatedly: after a join the thread is no longer joinable.
    void Close() override {
        running_ = false;
        if (thread_.joinable())
            thread_.join();
    }
    std::uint64_t blocks() const { return blocks_.load(); }

private:
    std::thread thread_;
    std::atomic<bool> running_{false};
    std::atomic<std::uint64_t> blocks_{0};
};

TEST(AudioEngine, GameThreadAndMixerThreadMeetOnlyThroughTheQueue) {
    AudioEngine engine;
    ThreadDevice device;
    const AudioClip clip = audio_test::ConstantClip(0.01f, 300);
    std::vector<std::unique_ptr<AudioSource>> sources;
    for (int i = 0; i < 8; ++i) {
        sources.push_back(std::make_unique<AudioSource>(AudioSourceDef{.clip = clip}, engine));
    }
    ASSERT_TRUE(engine.OpenOutput(device));
    for (int round = 0; round < 20000; ++round) {
        AudioSource& s = *sources[static_cast<std::size_t>(round) % sources.size()];
        // Five commands over eight sources share no common factor, so within 40 rounds each source
        // gets its turn at each case. Volumes here are 0.1 or 0.6, as round % 10 is then 1 or 6,
        // and pitches go from 0.5 to 2.0.
        switch (round % 5) {
            case 0:
                s.Play();
                break;
            case 1:
                s.SetVolume(static_cast<float>(round % 10) / 10.0f);
                break;
            case 2:
                s.PlayOneShot(clip, 0.5f);
                break;
            case 3:
                s.SetPitch(0.5f + static_cast<float>(round % 4) * 0.5f);
                break;
            case 4:
                engine.mixer().SetFloat("MasterVolume", -static_cast<float>(round % 30));
                break;
        }
        if (round % 1000 == 0)
            engine.Update(1.0 / 60.0);
    }
    // Every command reaches the mixer, in order, while it mixes.
    while (engine.commandsApplied() < engine.commandsPosted())
        engine.Update(0.0);
    // Ends the mixing thread, so that the rendering further down happens on this thread alone.
    device.Close();
    engine.CloseOutput();
    EXPECT_EQ(engine.commandsApplied(), engine.commandsPosted());
    EXPECT_GT(device.blocks(), 0u);

    // The final state is what the last commands said.
    for (auto& s : sources)
        s->Stop();
    // With this level at 0, and volume and pitch at 1, the clip's 0.01 should come out unchanged.
    // A voice left over from the rounds above would add to it.
    engine.mixer().SetFloat("MasterVolume", 0.0f);
    sources[0]->SetVolume(1.0f);
    sources[0]->SetPitch(1.0f);
    sources[0]->Play();
    const auto out = audio_test::Render(engine, 10);
    EXPECT_FLOAT_EQ(out[0], 0.01f);
}

}  // namespace
}  // namespace platform
