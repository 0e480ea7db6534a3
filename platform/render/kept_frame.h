#pragma once

// The world as last drawn, for frames that would draw it again unchanged. Private to the
// renderer.

#include <cstddef>
#include <cstring>
#include <span>
#include <type_traits>
#include <vector>

#include "platform/framebuffer.h"

namespace platform::render_detail {

/// Everything one world render draws, as bytes, and the pixels it drew. A frame whose bytes
/// match the last one's draws the same pixels, so from the second such frame in a row the
/// pixels are kept and copied back instead of drawn: a still scene (a paused run, a resting
/// menu) costs one copy. Bytes are compared, never hashed.
class KeptFrame {
public:
    /// Starts the description of this frame's drawing.
    void Begin() { next_.clear(); }
    template <class T>
    void Add(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        const auto* first = reinterpret_cast<const std::byte*>(&value);
        next_.insert(next_.end(), first, first + sizeof(T));
    }
    /// True when the frame described is the last one again and its pixels, kept, fit `target`:
    /// `Pixels` then holds them. Otherwise the caller draws, then calls `Drawn`.
    bool Repeats(const Framebuffer& target);
    std::span<const Color32> Pixels() const { return pixels_; }
    /// Called with the drawn frame: keeps its pixels once the same frame came twice running.
    void Drawn(const Framebuffer& target);

private:
    std::vector<std::byte> next_;
    std::vector<std::byte> last_;
    bool repeated_ = false;
    bool kept_ = false;
    std::vector<Color32> pixels_;
};

}  // namespace platform::render_detail
