/*
 * Collects the sprite renderers that have the flash property and pulses it between the flash
 * amount and 0. DoFlash fits a whole number of flashes, taken from FlashCount, into the time it is
 * given and writes each change through SetAmount.
 */
#include "player/sprite_flasher.h"

#include <cmath>
#include <limits>

namespace player {
namespace {

constexpr const char* kFlashAmount = "_FlashAmount";

}  // namespace

SpriteFlasher::SpriteFlasher(platform::GameObject& object, float flashDuration, float flashAmount)
    : flashDuration_(flashDuration), flashAmount_(flashAmount) {
    for (platform::SpriteRenderer* renderer :
         object.GetComponentsInChildren<platform::SpriteRenderer>(true)) {
        if (renderer->HasFloat(kFlashAmount)) {
            renderables_.emplace_back(renderer);
        }
    }
}

int SpriteFlasher::FlashCount(float totalDuration) const {
    // A flash of no length would divide by zero; such a flasher does not flash.
    if (!(flashDuration_ > 0.0f) || !(totalDuration > 0.0f)) {
        // The negated comparisons send NaN here too.
        return 0;
    }
    const double count = std::floor(static_cast<double>(totalDuration) / flashDuration_);
    // Casting a double beyond int's range is undefined, so huge counts are capped first.
    return count >= std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                    : static_cast<int>(count);
}

void SpriteFlasher::SetAmount(float amount) const {
    for (const auto& handle : renderables_) {
        if (platform::SpriteRenderer* renderer = handle.Get()) {
            renderer->SetFloat(kFlashAmount, amount);
        }
    }
}

// Members are read again after each wait, so the flasher must outlive the routine.
platform::Routine SpriteFlasher::DoFlash(float totalDuration) {
    const int flashes = FlashCount(totalDuration);
    if (flashes < 1) {
        co_return;
    }
    // Flashes stretch to fill the total: 1 s at 0.166 s gives 6 flashes, each half lasting about
    // 0.083 s.
    const float half = totalDuration / static_cast<float>(flashes) * 0.5f;
    for (int i = 0; i < flashes; ++i) {
        SetAmount(flashAmount_);
        co_await platform::WaitForSeconds{half};
        SetAmount(0.0f);
        co_await platform::WaitForSeconds{half};
    }
}

}  // namespace player
