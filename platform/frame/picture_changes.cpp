#include "platform/frame/picture_changes.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace platform {
namespace {

// Eight bytes at a time with no early exit inside a row: the compiler turns the OR of XORs into
// the widest compares the target has (SSE on the desktop, 128-bit SIMD in the browser), where a
// byte-wise memcmp (the browser's C library has one) costs several times as much.
bool SameRow(const Color32* a, const Color32* b, int width) {
    const std::size_t bytes = static_cast<std::size_t>(width) * sizeof(Color32);
    const auto* x = reinterpret_cast<const unsigned char*>(a);
    const auto* y = reinterpret_cast<const unsigned char*>(b);
    std::uint64_t differ = 0;
    std::size_t at = 0;
    for (; at + sizeof(std::uint64_t) <= bytes; at += sizeof(std::uint64_t)) {
        std::uint64_t left;
        std::uint64_t right;
        std::memcpy(&left, x + at, sizeof left);
        std::memcpy(&right, y + at, sizeof right);
        differ |= left ^ right;
    }
    for (; at < bytes; ++at)
        differ |= static_cast<std::uint64_t>(x[at] ^ y[at]);
    return differ == 0;
}

}  // namespace

PictureChanges::Rows PictureChanges::Update(const Framebuffer& picture) {
    const int width = picture.Width();
    const int height = picture.Height();
    const std::span<const Color32> pixels = picture.Pixels();
    if (width != width_ || height != height_ || shown_.size() != pixels.size()) {
        width_ = width;
        height_ = height;
        shown_.assign(pixels.begin(), pixels.end());
        return {0, height};
    }
    const auto row = [width](auto* first, int y) {
        return first + static_cast<std::size_t>(y) * width;
    };
    int top = 0;
    while (top < height && SameRow(row(pixels.data(), top), row(shown_.data(), top), width))
        ++top;
    if (top == height)
        return {};
    int bottom = height - 1;
    while (bottom > top && SameRow(row(pixels.data(), bottom), row(shown_.data(), bottom), width))
        --bottom;
    const int count = bottom - top + 1;
    std::memcpy(row(shown_.data(), top), row(pixels.data(), top),
                static_cast<std::size_t>(count) * width * sizeof(Color32));
    return {top, count};
}

}  // namespace platform
