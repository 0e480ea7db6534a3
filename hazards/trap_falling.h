#pragma once

#include "platform/animation.h"
#include "platform/objects.h"
#include "platform/physics.h"
#include "platform/routines.h"

namespace hazards {

/// A crumbling platform: when the player lands on it its loose pieces drop at once; after
/// `shakeDelay` seconds it shakes for `shakeDuration` seconds, then crumbles and falls with
/// whatever stands on it, and is removed far below the screen. It deals no damage itself.
class TrapFalling final : public platform::Component {
public:
    /// Below this many screen heights under the world's zero the fallen platform is removed.
    static constexpr float OffScreenMultiplier = 2.0f;

    float shakeDelay = 1.0f;
    float shakeDuration = 1.0f;
    /// Largest sideways shake offset, world units.
    float shakeMagnitude = 0.05f;

    void Awake() override;
    void Update() override;
    void OnCollisionEnter2D(platform::Collider2D& other) override;

    bool triggered() const { return triggered_; }
    bool falling() const { return falling_; }

private:
    platform::Routine Shake();

    platform::Handle<platform::Rigidbody2D> rb_;
    platform::Handle<platform::Rigidbody2D> fallingPiecesRb_;
    platform::Handle<platform::Animator> animator_;
    bool triggered_ = false;
    bool falling_ = false;
};

}  // namespace hazards
