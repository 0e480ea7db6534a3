#pragma once

#include <cstdint>
#include <functional>

#include "core/game_event.h"
#include "platform/animation.h"
#include "platform/objects.h"
#include "platform/subscription.h"
#include "platform/timeline.h"
#include "platform/virtual_cameras.h"

namespace world {
class CameraBlender;
}

namespace hazards {

class TrollHandCoordinator;

/// The troll of every run scene. At the start of a run it plays the intro cutscene (only in
/// `Intro`, once the scene transition is over) and hands the game to `Play` when the cutscene
/// stops. In `Play` it punishes hesitation: a player idle for `idleTimeout` seconds is chased;
/// a jump early in the chase calls it off, but past the point of no return the controls lock
/// and an unavoidable blow kills. The chase animation's events call the operations below.
class Troll final : public platform::Component {
public:
    enum class TrollState : std::int32_t { Idle = 0, Chase = 1 };

    /// Idle seconds that start a chase; written to `IdleCheck::Timeout` unless zero.
    float idleTimeout = 0.0f;
    /// How far behind the player the troll stands for a chase.
    float chaseDist = 2.0f;
    platform::Handle<platform::GameObject> lightFx;
    platform::Handle<platform::CameraImpulseSource> impulseSource;
    /// The intro cutscene.
    platform::Handle<platform::PlayableDirector> director;
    platform::Handle<TrollHandCoordinator> handCoordinator;
    /// The drawn troll, a child whose local x the chase moves from `hiddenX` (off screen
    /// behind the player) to `strikeX`; optional.
    platform::Handle<platform::GameObject> body;
    float hiddenX = -4.0f;
    float strikeX = 0.6f;
    /// Shows or hides the run's HUD over the given seconds (bound by the scene).
    std::function<void(float seconds)> showHud;
    std::function<void(float seconds)> hideHud;

    // Chase animation events.
    /// Ends the interruptible part; switches to the chase camera.
    void ToggleCam();
    /// The point of no return: locks input.
    void DeadLock();
    /// The blow. Unlocks input again if the player survives it.
    void InstantKill();
    void ToggleLightFx();
    void ToggleLightFx(bool active);
    void ShakeImpulse();
    void ShowHUD(float duration);
    void HideHUD(float duration);
    void SetState(TrollState state) { currentState_ = state; }

    /// The player is idle and alive.
    bool CanChase() const;
    TrollState currentState() const { return currentState_; }
    bool sureDeath() const { return sureDeath_; }
    bool chaseInterruptible() const { return chaseInterruptible_; }

    // The chase state's hooks (`TrollChaseBehaviour`).
    void OnChaseEnter();
    void OnChaseExit();
    /// The body's place at `progress` 0..1 of the chase animation.
    void Approach(float progress);

    /// Raised when the intro cutscene has handed the game to Play.
    core::GameEvent<> OnIntroFinished;

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnTransitionEnd();
    void OnDirectorStopped(platform::TimelineDirector& stopped);
    void PlaceBehindPlayer();
    world::CameraBlender* blender() const;

    platform::Handle<platform::GameObject> player_;
    platform::Handle<platform::Animator> animator_;
    platform::Handle<platform::Component> camBlender_;
    platform::Subscription directorStopped_;
    platform::Subscription transitionEnd_;
    bool sureDeath_ = false;
    bool chaseInterruptible_ = false;
    TrollState currentState_ = TrollState::Idle;
};

}  // namespace hazards
