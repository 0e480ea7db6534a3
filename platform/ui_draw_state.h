#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>
#include <type_traits>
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
        const auto* first = reinterpret_cast<const std::byte*>(&value);
        bytes_.insert(bytes_.end(), first, first + sizeof(T));
    }
    /// Appends a text with its length, so that two texts cannot run into each other.
    void AddText(std::string_view text) {
        Add(text.size());
        const auto* first = reinterpret_cast<const std::byte*>(text.data());
        bytes_.insert(bytes_.end(), first, first + text.size());
    }

    void Clear() { bytes_.clear(); }
    bool operator==(const UiDrawState& other) const { return bytes_ == other.bytes_; }
    void Swap(UiDrawState& other) noexcept { bytes_.swap(other.bytes_); }

private:
    std::vector<std::byte> bytes_;
};

}  // namespace platform
