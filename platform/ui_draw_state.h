#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {

/// Everything the interface's drawing depends on in one frame, as bytes. Two frames whose
/// states hold the same bytes draw the same pixels, so the stage can reuse what it drew; it
/// compares bytes, never hashes, so no two different states can pass for one another.
class UiDrawState {
public:
    /// Appends a value's bytes. Write fields one by one rather than whole structs, whose padding
    /// would make equal states look different.
    template <class T>
    void Add(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        Append(&value, sizeof(T));
    }
    /// Appends a text with its length, so that two texts cannot run into each other.
    void AddText(std::string_view text) {
        Add(text.size());
        Append(text.data(), text.size());
    }

    void Clear() { size_ = 0; }
    bool operator==(const UiDrawState& other) const {
        return size_ == other.size_ &&
               (size_ == 0 || std::memcmp(bytes_.data(), other.bytes_.data(), size_) == 0);
    }
    void Swap(UiDrawState& other) noexcept {
        bytes_.swap(other.bytes_);
        std::swap(size_, other.size_);
    }

private:
    // Every element's state is written every frame, a few dozen small values each: the bytes
    // go into room kept from the frames before, with no bookkeeping per value.
    void Append(const void* first, std::size_t count) {
        if (size_ + count > bytes_.size()) {
            bytes_.resize(std::max(2 * bytes_.size(), size_ + count));
        }
        if (count > 0) {
            std::memcpy(bytes_.data() + size_, first, count);
        }
        size_ += count;
    }

    /// The state is the first `size_` bytes; the rest is room for the next.
    std::vector<std::byte> bytes_;
    std::size_t size_ = 0;
};

}  // namespace platform
