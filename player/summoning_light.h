#pragma once

#include <optional>

#include "platform/objects.h"
#include "platform/sprite_renderer.h"
#include "platform/subscription.h"
#include "platform/tween.h"
#include "player/sprite_flasher.h"

namespace player {

/// The beam of light the character materialises in, at the start of a run and at every
/// revive. Sits on a child of the character; the character is invisible for the first 0.4 s
/// of the effect and appears at the beam's peak.
class SummoningLight final : public platform::Component {
public:
    /// Seconds the character flashes after the run-start summon.
    float flashCooldown = 1.0f;
    float flashDuration = 0.166f;
    float flashAmount = 0.65f;

    /// The beam, and the two glows with their renderers (scene data; all required).
    platform::Handle<platform::GameObject> Ray;
    platform::Handle<platform::GameObject> Sprite1;
    platform::Handle<platform::GameObject> Sprite2;
    platform::Handle<platform::SpriteRenderer> Sprite1Renderer;
    platform::Handle<platform::SpriteRenderer> Sprite2Renderer;

    /// Plays the effect: `isRevive` for a revive, false at the start of a run (skipped when
    /// the run comes straight from the tutorial).
    void Summon(bool isRevive);
    /// The effect is playing.
    bool IsSummoning() const { return animationSequence_.IsActive(); }
    /// Seconds from the start of the effect until the character shows.
    static constexpr float kAppearAt = 0.4f;

    void Start() override;
    void OnDestroy() override;

private:
    bool HasReferences() const;
    void OnTransitionEnd();
    platform::GameObject* Character() const;
    void StartFlash();

    platform::Sequence animationSequence_;
    std::optional<SpriteFlasher> startFlasher_;
    platform::RoutineHandle flashRoutine_;
    platform::Subscription transitionEnd_;
};

}  // namespace player
