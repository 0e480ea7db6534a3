#include "platform/sprite_sheet.h"

#include <algorithm>

namespace platform {

Sprite::Sprite(std::string name, int width, int height, std::vector<Color32> pixels, Vec2 pivot,
               float pixelsPerUnit)
    : name_(std::move(name)),
      width_(width),
      height_(height),
      pixels_(std::move(pixels)),
      pivot_(pivot),
      pixelsPerUnit_(pixelsPerUnit > 0.0f ? pixelsPerUnit : kDefaultPixelsPerUnit) {
    // A mismatched buffer would make every read out of range; keep the sprite empty instead.
    if (width_ <= 0 || height_ <= 0 ||
        pixels_.size() != static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {
        width_ = 0;
        height_ = 0;
        pixels_.clear();
    }
    premultiplied_.reserve(pixels_.size());
    for (const Color32 c : pixels_) {
        const auto mul = [a = c.a](std::uint8_t v) {
            const unsigned t = static_cast<unsigned>(v) * a + 128;
            return static_cast<std::uint8_t>((t + (t >> 8)) >> 8);
        };
        premultiplied_.push_back({mul(c.r), mul(c.g), mul(c.b), c.a});
    }
    static std::uint64_t nextId = 0;
    id_ = ++nextId;
    opaque_ = !pixels_.empty() &&
              std::all_of(pixels_.begin(), pixels_.end(), [](Color32 c) { return c.a == 255; });
}

}  // namespace platform
