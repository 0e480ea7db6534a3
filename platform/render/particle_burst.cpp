/*
 * Emits bursts of particles whose position and opacity are computed from the time asked for, so
 * nothing has to be stepped from frame to frame. Emit stores origin, velocity, start and lifetime
 * once; PositionAt and AlphaAt derive the rest. An enabled burst sits in a shared registry, which
 * the renderer reads, and leaves it when disabled or destroyed.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/random.h"
#include "platform/sprite_particles.h"
#include "platform/sprite_renderer.h"
#include "platform/time.h"

namespace platform {

namespace {

std::vector<ParticleBurst*>& Registry() {
    static std::vector<ParticleBurst*> registry;
    return registry;
}

// Counts bursts played without a fixed seed, so that each gets its own pattern while a
// seeded run still repeats.
std::uint64_t& BurstCounter() {
    static std::uint64_t counter = 0;
    return counter;
}

float Uniform(Pcg32& rng, float a, float b) {
    // The highest draws round to the same float as the divisor, so t can be exactly 1 and b itself
    // can come out.
    const float t = static_cast<float>(rng.Next()) / 4294967295.0f;
    return a + (b - a) * t;
}

}  // namespace

namespace detail {
std::span<ParticleBurst* const> ActiveParticleBursts() {
    return Registry();
}
}  // namespace detail

ParticleBurst::ParticleBurst(ParticleBurstDef def)
    : def_(std::move(def)), serial_(NextDrawSerial()) {}

ParticleBurst::~ParticleBurst() {
    Unregister();
}

void ParticleBurst::Play() {
    Emit(transform().position(), Time::time());
}

void ParticleBurst::Emit(Vec2 origin, float time) {
    // Dead particles of earlier bursts go first, so the list stays as long as what is alive.
    std::erase_if(particles_,
                  [time](const Particle& p) { return time >= p.startTime + p.lifetime; });
    const std::uint64_t seed =
        def_.seed != 0 ? def_.seed : (Random::Seed() * 0x9E3779B97F4A7C15ull) ^ ++BurstCounter();
    Pcg32 rng(seed, 0x5bd1e995u);
    // The cap holds for one Emit; particles still alive from earlier ones come on top.
    const int count = std::clamp(def_.count, 0, 4096);
    // Limits given in the wrong order are swapped: 2 and 0.5 give lifetimes from 0.5 to 2.
    const float minLife = std::max(0.0f, std::min(def_.minLifetime, def_.maxLifetime));
    const float maxLife = std::max(def_.minLifetime, def_.maxLifetime);
    for (int i = 0; i < count; ++i) {
        // The spread is the full angle: direction 90 with spread 60 covers 60 to 120 degrees.
        // Angle, speed and lifetime are drawn in this order, and changing it changes the pattern a
        // fixed seed gives.
        const float degrees = def_.direction + Uniform(rng, -0.5f, 0.5f) * def_.spread;
        const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
        const float speed = Uniform(rng, def_.minSpeed, def_.maxSpeed);
        const float life = Uniform(rng, minLife, maxLife);
        particles_.push_back(
            {origin, {std::cos(radians) * speed, std::sin(radians) * speed}, time, life});
    }
}

bool ParticleBurst::IsAlive(float time) const {
    return std::any_of(particles_.begin(), particles_.end(), [time](const Particle& p) {
        return time >= p.startTime && time < p.startTime + p.lifetime;
    });
}

Vec2 ParticleBurst::PositionAt(const Particle& particle, float time) const {
    const float t = std::max(0.0f, time - particle.startTime);
    return {particle.origin.x + particle.velocity.x * t,
            particle.origin.y + particle.velocity.y * t + 0.5f * def_.gravity * t * t};
}

float ParticleBurst::AlphaAt(const Particle& particle, float time) const {
    const float age = time - particle.startTime;
    // With a lifetime of 0 one of these tests holds at any age, so the division below never meets
    // 0. At age 0.5 of 2 the fade leaves 0.75 of the base alpha.
    if (age < 0.0f || age >= particle.lifetime) {
        return 0.0f;
    }
    const float base = def_.color.a;
    return def_.fadeOut ? base * (1.0f - age / particle.lifetime) : base;
}

void ParticleBurst::OnEnable() {
    if (registryIndex_ < 0) {
        auto& registry = Registry();
        registryIndex_ = static_cast<std::int32_t>(registry.size());
        registry.push_back(this);
    }
    if (def_.playOnEnable) {
        Play();
    }
}

void ParticleBurst::OnDisable() {
    Unregister();
}

// Removes in constant time by moving the last entry into the freed slot: [A, B, C] without A
// becomes [C, B], and C learns index 0. If this burst is itself the last, it is written onto
// itself, which is why its index is reset to -1 only at the end.
void ParticleBurst::Unregister() {
    if (registryIndex_ < 0) {
        return;
    }
    auto& registry = Registry();
    ParticleBurst* last = registry.back();
    registry[static_cast<std::size_t>(registryIndex_)] = last;
    last->registryIndex_ = registryIndex_;
    registry.pop_back();
    registryIndex_ = -1;
}

}  // namespace platform
