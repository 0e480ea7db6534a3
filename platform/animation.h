#pragma once

// Sprite animation state machines: clips of frames with events, controllers of states and
// transitions over parameters, state behaviours, and the `Animator` component that plays a
// controller on a scene object and shows its frames through the object's sprite renderer.

#include <memory>

#include "platform/animation/animation_clip.h"
#include "platform/animation/animator_controller.h"
#include "platform/animation/animator_core.h"
#include "platform/animation/state_machine_behaviour.h"
#include "platform/animation/ticked_components.h"
#include "platform/frame.h"
#include "platform/objects.h"
#include "platform/timeline.h"
#include "platform/virtual_cameras.h"

namespace platform {

class SpriteRenderer;

enum class AnimatorUpdateMode {
    Normal,        ///< game time: stops while the time scale is 0
    UnscaledTime,  ///< frame time: keeps playing while the game is paused
};

/// Plays an `AnimatorController` on its object. Animators advance in the frame's animation
/// stage (`AnimatorStage`) while active and enabled; after each advance the current frame is
/// set on the sprite renderer of the same object (or the one given by `SetSpriteRenderer`).
/// State behaviours reach this object through `AnimatorCore::owner()`.
class Animator : public Component, public AnimatorCore {
public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);
    ~Animator() override;

    AnimatorUpdateMode updateMode() const { return updateMode_; }
    void SetUpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }

    /// The renderer whose sprite follows the animation; null to drive none.
    void SetSpriteRenderer(SpriteRenderer* renderer);

    /// One advance with the frame's times; called by `Animators::Update`.
    void Tick(float deltaTime, float unscaledDeltaTime);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
    Handle<SpriteRenderer> renderer_;
    bool rendererChosen_ = false;
};

/// Every enabled animator: `Animators::Update(dt, unscaledDt)` advances each on an active
/// object once; `Animators::count()`.
using Animators = animation_detail::TickedComponents<Animator>;

/// The frame's animator stage: joins `FrameSlot::Animation` while it exists (create it before
/// the timeline stage) and advances every animator once a frame.
using AnimatorStage = animation_detail::TickStage<Animator>;

/// All of this module's frame work in one object: animators then timelines in
/// `FrameSlot::Animation`, virtual cameras in `FrameSlot::Cameras`, while it exists. (Tweens
/// have their own `TweenStage`.)
class AnimationFrameStages {
public:
    AnimationFrameStages() = default;
    AnimationFrameStages(const AnimationFrameStages&) = delete;
    AnimationFrameStages& operator=(const AnimationFrameStages&) = delete;

private:
    AnimatorStage animators_;
    DirectorStage directors_;
    VirtualCameraStage cameras_;
};

}  // namespace platform
