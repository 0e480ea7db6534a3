#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/objects.h"

namespace platform {

/// How a burst looks. Speeds are world units a second, sizes world units (1/16 is one art
/// pixel), gravity world units a second squared along y (negative falls).
struct ParticleBurstDef {
    int count = 12;
    float minSpeed = 1.0f;
    float maxSpeed = 3.0f;
    float minLifetime = 0.4f;
    float maxLifetime = 0.6f;
    /// Centre of the spray, degrees counter-clockwise from +x, and its full width.
    float direction = 90.0f;
    float spread = 360.0f;
    float gravity = -9.81f;
    float size = 1.0f / 16.0f;
    Color color = Color::White();
    /// Alpha falls linearly to 0 over each particle's life.
    bool fadeOut = true;
    /// Emit once when the component is enabled.
    bool playOnEnable = false;
    std::string sortingLayer = "Effects";
    int sortingOrder = 0;
    /// 0: a seed derived from the engine seed and the number of bursts played so far, so a
    /// seeded run repeats; anything else fixes this burst's pattern.
    std::uint64_t seed = 0;
};

/// A one-shot spray of square particles from the object's position. Particles live in world
/// space on game time (they freeze while paused) and follow a closed-form arc, so they need no
/// per-frame update; the renderer draws them sorted with the sprites.
class ParticleBurst : public Component {
public:
    struct Particle {
        Vec2 origin;
        Vec2 velocity;
        float startTime = 0.0f;
        float lifetime = 0.0f;
    };

    explicit ParticleBurst(ParticleBurstDef def = {});
    ~ParticleBurst() override;

    ParticleBurstDef& def() { return def_; }
    const ParticleBurstDef& def() const { return def_; }

    /// Emits `count` particles at the object's position at the current game time. Particles
    /// of earlier bursts keep flying.
    void Play();
    /// Emits at an explicit place and time (tests, effects that know better).
    void Emit(Vec2 origin, float time);
    /// Removes every particle.
    void Clear() { particles_.clear(); }
    /// True while some particle is alive at `time`.
    bool IsAlive(float time) const;
    std::span<const Particle> particles() const { return particles_; }

    /// Where a particle is at `time`, and its opacity (0 once dead or before birth).
    Vec2 PositionAt(const Particle& particle, float time) const;
    float AlphaAt(const Particle& particle, float time) const;

    void OnEnable() override;
    void OnDisable() override;

    std::uint32_t serial() const { return serial_; }

private:
    void Unregister();

    ParticleBurstDef def_;
    std::vector<Particle> particles_;
    std::uint32_t serial_;
    std::int32_t registryIndex_ = -1;
};

namespace detail {
/// Every enabled particle burst on an active object.
std::span<ParticleBurst* const> ActiveParticleBursts();
}  // namespace detail

}  // namespace platform
