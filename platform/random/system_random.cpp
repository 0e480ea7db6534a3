#include <atomic>
#include <chrono>

#include "platform/random.h"
#include "platform/random/seeding.h"

namespace platform {
namespace detail {
namespace {

std::atomic<std::uint64_t> clockCalls{0};
std::uint64_t derivedCount = 0;

}  // namespace

std::uint64_t ClockEntropy() {
    const auto wall =
        static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    const auto steady =
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    // The call count separates generators made within one tick of a coarse clock.
    return Mix64(wall ^ Mix64(steady + Mix64(clockCalls.fetch_add(1) + 1)));
}

void RestartDerivedSeeds() {
    derivedCount = 0;
}

}  // namespace detail

namespace {

Pcg32 FromSeed(std::uint64_t seed) {
    // Both state and stream come from the seed, so neighbouring seeds give unrelated sequences.
    return Pcg32(detail::Mix64(seed), detail::Mix64(seed ^ 0x5379'7374'656d'52ULL));
}

std::uint64_t NextDerivedSeed() {
    return detail::Mix64(Random::Seed() ^ 0x5368'7566'666c'65ULL) + detail::derivedCount++;
}

}  // namespace

SystemRandom::SystemRandom()
    : generator_(FromSeed(Random::HasSeed() ? NextDerivedSeed() : detail::ClockEntropy())) {}

SystemRandom::SystemRandom(std::uint64_t seed) : generator_(FromSeed(seed)) {}

int SystemRandom::Next(int maxExclusive) {
    return Next(0, maxExclusive);
}

int SystemRandom::Next(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    const auto span =
        static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(generator_.NextBelow(span)));
}

double SystemRandom::NextDouble() {
    // 53 random bits: every double of the form k / 2^53.
    const std::uint64_t high = generator_.Next() >> 5;
    const std::uint64_t low = generator_.Next() >> 6;
    return static_cast<double>((high << 26) | low) / 9007199254740992.0;
}

}  // namespace platform
