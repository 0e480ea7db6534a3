#pragma once

#include <cstdint>

namespace platform::detail {

/// SplitMix64's finaliser: spreads every input bit over the whole output.
constexpr std::uint64_t Mix64(std::uint64_t x) {
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

/// A seed from the clocks, different on every call even within one clock tick.
std::uint64_t ClockEntropy();
/// Starts the count of generators derived from the engine seed again (after SetSeed).
void RestartDerivedSeeds();

}  // namespace platform::detail
