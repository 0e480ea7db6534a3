#pragma once

#include <cstdint>

namespace platform {

/// A PCG32 generator (64-bit state, 32-bit output). Pure integer arithmetic, so a seed gives
/// the same numbers on every compiler, standard library and the web build.
class Pcg32 {
public:
    /// Seeds as the reference `pcg32_srandom(seed, stream)` does.
    explicit Pcg32(std::uint64_t seed = 0, std::uint64_t stream = 0);

    std::uint32_t Next();
    /// Uniform in [0, bound) without modulo bias; 0 when bound is 0.
    std::uint32_t NextBelow(std::uint32_t bound);

    std::uint64_t state() const { return state_; }
    std::uint64_t increment() const { return increment_; }
    void Restore(std::uint64_t state, std::uint64_t increment);

private:
    std::uint64_t state_ = 0;
    std::uint64_t increment_ = 1;
};

/// The engine's uniform draws: one process-wide stream for the game thread.
///
/// Without a seed, the stream is seeded from the clock on first use. With `--seed N` the app
/// calls SetSeed(N): the engine stream and every SystemRandom created afterwards are then
/// fixed by N, so the run repeats on every machine.
class Random {
public:
    Random() = delete;

    /// The engine seed from the command line: InitState(seed), and from now on SystemRandom
    /// generators derive from it instead of the clock.
    static void SetSeed(std::uint64_t seed);
    /// True after SetSeed.
    static bool HasSeed();
    /// The seed given to SetSeed (0 without one).
    static std::uint64_t Seed();
    /// Restarts the engine stream at `seed`, leaving the SystemRandom derivation as it is.
    static void InitState(std::uint64_t seed);

    /// A uniform integer in [minInclusive, maxExclusive). When maxExclusive <= minInclusive
    /// (an empty range, Range(a, a) included) returns minInclusive and draws nothing.
    static int Range(int minInclusive, int maxExclusive);
    /// A uniform float in [min, max], both ends reachable. The bounds may come in either order.
    /// Always takes one draw. Returns min if either bound is not finite.
    static float Range(float min, float max);
    /// A uniform float in [0, 1], both ends reachable.
    static float value();

    /// The engine stream's generator, to save and restore its position (replays, tests).
    static Pcg32& Generator();
    /// Forgets the seed and the stream: back to the process's start-up state. For tests.
    static void Reset();
};

/// A separate generator for shuffles and other draws that should not move the engine stream.
/// Default-constructed, it is seeded from the clock (each one differently, even within one
/// clock tick); under Random::SetSeed it derives from the engine seed and the number of
/// SystemRandom generators created since, so a seeded run repeats.
class SystemRandom {
public:
    SystemRandom();
    explicit SystemRandom(std::uint64_t seed);

    /// A uniform integer in [0, maxExclusive); 0 when maxExclusive <= 0.
    int Next(int maxExclusive);
    /// A uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Next(int minInclusive, int maxExclusive);
    /// A uniform double in [0, 1).
    double NextDouble();

private:
    Pcg32 generator_;
};

}  // namespace platform
