/*
 * Keeps one engine state for the whole program behind the Random calls. Draws go through Seeded(),
 * which seeds from the clocks on first use unless SetSeed() or InitState() has already run.
 * SetSeed() also records its seed for others to derive from.
 */
#include <chrono>
#include <cmath>
#include <cstdint>

#include "platform/random.h"
#include "platform/random/seeding.h"

namespace platform {
namespace {

// The engine stream's PCG stream selector; SystemRandom uses others.
constexpr std::uint64_t EngineStream = 0x7469'6c65'7275'6e00ULL;

struct EngineState {
    Pcg32 generator = Pcg32(0, EngineStream);
    bool initialised = false;
    bool hasSeed = false;
    std::uint64_t seed = 0;
};

EngineState& Engine() {
    static EngineState engine;
    return engine;
}

Pcg32& Seeded() {
    EngineState& engine = Engine();
    if (!engine.initialised) {
        engine.generator = Pcg32(detail::ClockEntropy(), EngineStream);
        engine.initialised = true;
    }
    return engine.generator;
}

}  // namespace

void Random::SetSeed(std::uint64_t seed) {
    Engine().hasSeed = true;
    Engine().seed = seed;
    // Seeds derived from the engine seed repeat only if their count restarts too.
    detail::RestartDerivedSeeds();
    InitState(seed);
}

bool Random::HasSeed() {
    return Engine().hasSeed;
}

std::uint64_t Random::Seed() {
    return Engine().seed;
}

// Restarts the sequence only: Seed() and HasSeed() still report what SetSeed() stored.
void Random::InitState(std::uint64_t seed) {
    Engine().generator = Pcg32(seed, EngineStream);
    Engine().initialised = true;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    // Subtracting in 64 bits avoids signed overflow: the widest range gives 4294967295, which
    // still fits 32 unsigned bits.
    const auto span =
        static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(Seeded().NextBelow(span)));
}

float Random::Range(float min, float max) {
    // Division (not multiplication by a rounded reciprocal) makes the top output exactly 1.
    const double t = Seeded().Next() / 4294967295.0;
    // Tested after the draw, so a call consumes one output whatever its bounds.
    if (!std::isfinite(min) || !std::isfinite(max)) {
        return min;
    }
    const double low = std::fmin(min, max);
    const double high = std::fmax(min, max);
    const double v = std::fmin(std::fmax(low + (high - low) * t, low), high);
    return static_cast<float>(v);
}

float Random::value() {
    return static_cast<float>(Seeded().Next() / 4294967295.0);
}

Pcg32& Random::Generator() {
    return Seeded();
}

void Random::Reset() {
    // This forgets the recorded seed as well, so without a new one the next draw seeds from the
    // clocks.
    Engine() = EngineState{};
    detail::RestartDerivedSeeds();
}

}  // namespace platform
