// The mixing side runs on the sound card's thread, where an allocation can stall the output.
// Counting every allocation of this test program pins down that Render makes none.
#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "audio_test_support.h"
#include "platform/audio.h"

namespace {
// One counter for every thread of the program. Relaxed order is enough, because the count guards
// no other data and the test only compares two readings of it.
std::atomic<long> allocations{0};
}

// Every replaceable form, so that each allocation is counted and each release matches it.
namespace {
// Reports failure as null instead of throwing, so that the throwing and the nothrow forms can
// share it. An alignment of 0, passed by the plain forms, falls through to malloc.
void* Allocate(std::size_t size, std::size_t alignment) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which AllocateOrThrow would take for a failure, while operator
    // new has to return a real pointer even for zero bytes.
    size = size == 0 ? 1 : size;
    if (alignment <= alignof(std::max_align_t))
        return std::malloc(size);
    // aligned_alloc wants a size that is a multiple of the alignment, so the size is rounded up:
    // 100 bytes at alignment 64 become (100 + 63) / 64 * 64 = 128.
    return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
}
void* AllocateOrThrow(std::size_t size, std::size_t alignment) {
    if (void* p = Allocate(size, alignment))
        return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t n) {
    return AllocateOrThrow(n, 0);
}
void* operator new[](std::size_t n) {
    return AllocateOrThrow(n, 0);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    return Allocate(n, 0);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    return Allocate(n, 0);
}
void* operator new(std::size_t n, std::align_val_t a) {
    return AllocateOrThrow(n, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t n, std::align_val_t a) {
    return AllocateOrThrow(n, static_cast<std::size_t>(a));
}
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return Allocate(n, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return Allocate(n, static_cast<std::size_t>(a));
}
// Memory from malloc and from aligned_alloc both goes back through free, so every delete form
// below does the same and can ignore the size and the alignment it is given.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace platform {
namespace {

TEST(AudioEngine, RenderNeverAllocates) {
    AudioEngine engine;
    const AudioClip mono = audio_test::RampClip(500);
    const AudioClip stereo = AudioClip::FromSamples("s", std::vector<float>(2 * 700, 0.01f), 2);
    std::vector<std::unique_ptr<AudioSource>> sources;
    // The settings repeat with different periods, so clips, pitches, loops and groups meet in many
    // combinations. Pitch runs from 0.75 to 0.75 + 0.1 * 6 = 1.35, and each source asks for two
    // sounds, 64 in all.
    for (int i = 0; i < 32; ++i) {
        sources.push_back(std::make_unique<AudioSource>(
            AudioSourceDef{.clip = i % 2 == 0 ? mono : stereo,
                           .volume = 0.1f,
                           .pitch = 0.75f + 0.1f * static_cast<float>(i % 7),
                           .loop = i % 3 == 0,
                           .group = static_cast<AudioGroup>(i % kAudioGroupCount)},
            engine));
        sources.back()->Play();
        sources.back()->PlayOneShot(mono, 0.5f);
    }
    // These calls only prepare work for Render, and they may allocate, so they have to stay ahead
    // of the first reading of the counter.
    engine.mixer().SetFloat("MusicVolume", -6.0f);
    engine.SetListenerPaused(true);
    engine.SetListenerPaused(false);
    sources[3]->Pause();
    sources[5]->Stop();
    // Sized here because the vector itself allocates. It holds 1024 frames of two channels and is
    // reused for each block.
    std::vector<float> out(2 * 1024);

    // From this line to the second reading nothing but Render may run. Any other statement that
    // allocates in between would fail the test without Render being at fault.
    const long before = allocations.load();
    // Commands applied, voices started, looped, resampled, ended and stolen: all inside Render.
    for (int block = 0; block < 20; ++block)
        engine.Render(out);
    EXPECT_EQ(allocations.load(), before);
}

}  // namespace
}  // namespace platform
