/*
 * Next() steps a 64-bit linear congruential state and scrambles the old value into 32 bits;
 * NextBelow() redraws from it until the result is unbiased.
 */
#include "platform/random.h"

namespace platform {

Pcg32::Pcg32(std::uint64_t seed, std::uint64_t stream) {
    state_ = 0;
    // The increment must be odd for the state to run its full period.
    increment_ = (stream << 1u) | 1u;
    Next();
    state_ += seed;
    Next();
}

std::uint32_t Pcg32::Next() {
    const std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + increment_;
    const auto shifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<std::uint32_t>(old >> 59u);
    // The mask turns a left shift of 32, undefined when rotation is 0, into 0.
    return (shifted >> rotation) | (shifted << ((0u - rotation) & 31u));
}

std::uint32_t Pcg32::NextBelow(std::uint32_t bound) {
    if (bound == 0) {
        return 0;
    }
    // Outputs below 2^32 mod bound would make the low results more likely: draw again.
    const std::uint32_t threshold = (0u - bound) % bound;
    while (true) {
        const std::uint32_t r = Next();
        if (r >= threshold) {
            return r % bound;
        }
    }
}

void Pcg32::Restore(std::uint64_t state, std::uint64_t increment) {
    state_ = state;
    increment_ = increment | 1u;
}

}  // namespace platform
