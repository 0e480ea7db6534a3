#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>

namespace platform::audio_detail {

/// A bounded, lock-free queue for exactly one producer thread and one consumer thread.
/// Neither side ever blocks or allocates; a full queue refuses the push, an empty one the pop.
template <class T, std::size_t Capacity>
class SpscQueue {
    static_assert(Capacity >= 2 && (Capacity & (Capacity - 1)) == 0,
                  "capacity must be a power of 2");
    static_assert(std::is_trivially_copyable_v<T>, "elements are copied between threads by value");

public:
    SpscQueue() = default;
    SpscQueue(const SpscQueue&) = delete;
    SpscQueue& operator=(const SpscQueue&) = delete;

    /// Producer side. False when the queue is full (the element is not stored).
    bool TryPush(const T& value) {
        const std::uint64_t head = head_.load(std::memory_order_relaxed);
        if (head - cachedTail_ >= Capacity) {
            cachedTail_ = tail_.load(std::memory_order_acquire);
            if (head - cachedTail_ >= Capacity)
                return false;
        }
        slots_[head & (Capacity - 1)] = value;
        head_.store(head + 1, std::memory_order_release);
        return true;
    }

    /// Consumer side. False when the queue is empty.
    bool TryPop(T& out) {
        const std::uint64_t tail = tail_.load(std::memory_order_relaxed);
        if (tail == cachedHead_) {
            cachedHead_ = head_.load(std::memory_order_acquire);
            if (tail == cachedHead_)
                return false;
        }
        out = slots_[tail & (Capacity - 1)];
        tail_.store(tail + 1, std::memory_order_release);
        return true;
    }

    static constexpr std::size_t capacity() { return Capacity; }

private:
    // Producer and consumer indices live on separate cache lines so the two threads do not
    // bounce one line between cores on every operation.
    static constexpr std::size_t kLine = 64;
    alignas(kLine) std::atomic<std::uint64_t> head_{0};
    std::uint64_t cachedTail_ = 0;  // producer's last view of tail_
    alignas(kLine) std::atomic<std::uint64_t> tail_{0};
    std::uint64_t cachedHead_ = 0;  // consumer's last view of head_
    alignas(kLine) std::array<T, Capacity> slots_{};
};

}  // namespace platform::audio_detail
