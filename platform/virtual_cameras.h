#pragma once

// Virtual cameras: components that each describe a view (where, how wide, whom to follow),
// and the brain on the main camera that shows the highest-priority one, blending when the
// choice changes, with impulse shakes on top and a hook after every stage of the per-frame
// pipeline.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/cameras.h"
#include "platform/frame.h"
#include "platform/math.h"
#include "platform/notification.h"
#include "platform/objects.h"

namespace platform {

/// A view: what the main camera takes from a virtual camera.
struct CameraState {
    Vec2 position;
    float orthographicSize = 10.0f;
};

/// The stages of a virtual camera's pipeline, run in this order every frame. The numbers are
/// stable: `Finalize` is stage 3.
enum class CameraStage : std::uint8_t {
    Body = 0,      ///< position: follow target, offset and damping
    Aim = 1,       ///< orientation (nothing to do in 2D; hooks may still adjust)
    Noise = 2,     ///< impulse shakes added
    Finalize = 3,  ///< last chance to adjust the result
};

class VirtualCamera;

/// Called after a stage with the state computed so far, which it may change.
using CameraStageHook = std::function<void(VirtualCamera& camera, CameraStage stage,
                                           CameraState& state, float deltaTime)>;

/// One view the brain can show. The brain picks the enabled virtual camera (on an active
/// object) with the highest priority; among equals, the one enabled last.
///
/// With a follow target the virtual camera moves its own object to the target's position plus
/// `followOffset`, each axis closing its gap with the time constant `damping` (seconds; 0
/// snaps). The first update after enabling snaps.
class VirtualCamera : public Component {
public:
    VirtualCamera() = default;
    ~VirtualCamera() override;

    int priority() const { return priority_; }
    void SetPriority(int priority) { priority_ = priority; }

    /// The followed transform, or nullptr (none, or its object was destroyed).
    Transform* follow() const;
    void SetFollow(Transform* target);
    Vec2 followOffset() const { return followOffset_; }
    void SetFollowOffset(Vec2 offset) { followOffset_ = offset; }
    Vec2 damping() const { return damping_; }
    void SetDamping(Vec2 seconds) { damping_ = seconds; }

    /// Half the visible height in world units that this view asks for.
    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size);

    /// Adds a hook run after every stage; returns its id. Safe to add or remove hooks from
    /// inside a hook (an added one runs from the next stage on).
    ListenerId AddStageHook(CameraStageHook hook);
    void RemoveStageHook(ListenerId id);

    /// The state computed by the last pipeline run.
    const CameraState& state() const { return state_; }
    /// True while some brain shows this camera or blends from it.
    bool IsLive() const;

    /// Runs the pipeline once; called by the cameras stage for every enabled virtual camera.
    void UpdateState(float deltaTime);

    /// Order in which virtual cameras were last enabled (later wins priority ties).
    std::uint64_t enableSerial() const { return enableSerial_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Hook {
        ListenerId id;
        CameraStageHook run;
    };
    void RunHooks(CameraStage stage, float deltaTime);

    int priority_ = 10;
    Handle<GameObject> follow_;
    Vec2 followOffset_;
    Vec2 damping_;
    float orthographicSize_ = 10.0f;
    CameraState state_;
    bool hasState_ = false;
    std::uint64_t enableSerial_ = 0;
    std::vector<std::unique_ptr<Hook>> hooks_;
    ListenerId lastHookId_ = 0;
    int hookDepth_ = 0;
};

/// A shake: an oscillation along `direction` of `amplitude` world units at `frequency` Hz,
/// fading as exp(-decay * t), over `duration` seconds. Deterministic, so replays repeat it.
struct CameraImpulse {
    float amplitude = 0.25f;
    float frequency = 12.0f;
    float decay = 5.0f;
    float duration = 0.75f;
    Vec2 direction{0.3f, 1.0f};
};

/// The running impulses, added to every virtual camera at its Noise stage.
class CameraImpulses {
public:
    /// Starts `impulse` scaled by `force`.
    static void Generate(const CameraImpulse& impulse, float force = 1.0f);
    /// The summed displacement now.
    static Vec2 Offset();
    /// Moves every impulse on by `deltaTime` seconds and drops the finished ones.
    static void Advance(float deltaTime);
    /// Impulses still running.
    static int activeCount();
    /// Stops every impulse at once (scene changes, tests).
    static void Clear();
};

/// A component that fires its impulse on demand (cutscene and animation events).
class CameraImpulseSource : public Component {
public:
    CameraImpulseSource() = default;
    explicit CameraImpulseSource(CameraImpulse impulse) : impulse(impulse) {}

    CameraImpulse impulse;

    void GenerateImpulse(float force = 1.0f) { CameraImpulses::Generate(impulse, force); }
};

/// On the main camera's object: shows the chosen virtual camera through the `Camera` there.
/// When the choice changes it blends position and size over `defaultBlend` seconds with an
/// ease in and out (0 cuts); a blend starts from the outgoing camera's live state (or from
/// the view at that moment when it is gone or a blend was under way). With no virtual camera
/// the camera is left alone.
class CameraBrain : public Component {
public:
    CameraBrain() = default;
    ~CameraBrain() override;

    float defaultBlend() const { return defaultBlend_; }
    void SetDefaultBlend(float seconds) { defaultBlend_ = seconds < 0.0f ? 0.0f : seconds; }
    /// True: blends run on unscaled time.
    bool ignoreTimeScale() const { return ignoreTimeScale_; }
    void SetIgnoreTimeScale(bool ignore) { ignoreTimeScale_ = ignore; }

    VirtualCamera* activeVirtualCamera() const { return active_.Get(); }
    bool isBlending() const { return blending_; }
    /// The view the brain produced last.
    const CameraState& output() const { return output_; }
    /// The camera driven (the `Camera` on this object), or nullptr.
    Camera* outputCamera() const;
    bool IsLive(const VirtualCamera& camera) const;

    /// Chooses, blends and drives the camera; called by the cameras stage.
    void ManualUpdate(float deltaTime, float unscaledDeltaTime);

    /// Raised after every brain update with the brain that updated.
    static Notification<CameraBrain&>& cameraUpdated();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    VirtualCamera* Choose() const;

    float defaultBlend_ = 2.0f;
    bool ignoreTimeScale_ = false;
    Handle<VirtualCamera> active_;
    Handle<VirtualCamera> blendFrom_;
    CameraState fromSnapshot_;
    bool blending_ = false;
    float blendElapsed_ = 0.0f;
    float blendDuration_ = 0.0f;
    CameraState output_;
    bool hasOutput_ = false;
};

/// Every enabled virtual camera and brain.
class VirtualCameras {
public:
    /// Advances impulses, runs every enabled virtual camera's pipeline, then every brain.
    static void Update(float deltaTime, float unscaledDeltaTime);
    static int count();
};

/// The frame's virtual camera stage: joins `FrameSlot::Cameras` while it exists.
class VirtualCameraStage final : public FrameStage {
public:
    VirtualCameraStage() : FrameStage(FrameSlot::Cameras) {}
    void Run() override;
};

}  // namespace platform
