/*
 * Drives one output view from the registered virtual cameras. An update picks the best enabled
 * camera, starts a timed blend or a cut when the choice changes, writes the view to the brain's
 * transform and Camera, then notifies listeners. The last output is kept because a blend may have
 * to start from it.
 */
#include <algorithm>

#include "platform/animation/virtual_camera_registry.h"
#include "platform/virtual_cameras.h"

namespace platform {
namespace {

// Ease in and out for blends: smoothstep, 0.5 at the halfway point.
float BlendWeight(float t) {
    // The final step can overshoot the duration; a ratio of 1.1 becomes 1, so the blend ends on
    // its target.
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

CameraState Lerp(const CameraState& a, const CameraState& b, float w) {
    return {Vec2::Lerp(a.position, b.position, w),
            a.orthographicSize + (b.orthographicSize - a.orthographicSize) * w};
}

}  // namespace

CameraBrain::~CameraBrain() {
    animation_detail::BrainRegistry().Remove(*this);
}

Notification<CameraBrain&>& CameraBrain::cameraUpdated() {
    // One notification shared by all brains; listeners tell them apart by the argument.
    static Notification<CameraBrain&> notification;
    return notification;
}

Camera* CameraBrain::outputCamera() const {
    return GetComponent<Camera>();
}

bool CameraBrain::IsLive(const VirtualCamera& camera) const {
    // A cut leaves blendFrom_ set, so it counts only while a blend runs.
    return active_.Get() == &camera || (blending_ && blendFrom_.Get() == &camera);
}

VirtualCamera* CameraBrain::Choose() const {
    VirtualCamera* best = nullptr;
    animation_detail::VirtualCameraRegistry().ForEach([&](VirtualCamera& camera) {
        if (!camera.isActiveAndEnabled()) {
            return;
        }
        // On equal priority the higher enable serial wins: serial 7 beats serial 3.
        if (best == nullptr || camera.priority() > best->priority() ||
            (camera.priority() == best->priority() &&
             camera.enableSerial() > best->enableSerial())) {
            best = &camera;
        }
    });
    return best;
}

void CameraBrain::ManualUpdate(float deltaTime, float unscaledDeltaTime) {
    VirtualCamera* chosen = Choose();
    // The view stays where it was and listeners are not told; a camera that appears later can
    // blend from that view.
    if (chosen == nullptr) {
        blending_ = false;
        active_ = nullptr;
        return;
    }
    VirtualCamera* previous = active_.Get();
    if (chosen != previous) {
        const bool canBlend = hasOutput_ && defaultBlend_ > 0.0f;
        if (canBlend) {
            // Mid-blend, or with the old camera gone, start from the view as it is now.
            const bool liveFrom =
                previous != nullptr && !blending_ && previous->isActiveAndEnabled();
            blendFrom_ = liveFrom ? Handle<VirtualCamera>(previous) : Handle<VirtualCamera>();
            fromSnapshot_ = output_;
            blending_ = true;
            blendElapsed_ = 0.0f;
            // Copied, so a later change of the default does not alter the running blend.
            blendDuration_ = defaultBlend_;
        } else {
            blending_ = false;
        }
        active_ = Handle(chosen);
    }

    const CameraState& target = chosen->state();
    if (blending_) {
        // The start point follows the old camera while it stays enabled; otherwise the last
        // snapshot holds.
        if (VirtualCamera* from = blendFrom_.Get(); from != nullptr && from->isActiveAndEnabled()) {
            fromSnapshot_ = from->state();
        }
        blendElapsed_ += ignoreTimeScale_ ? unscaledDeltaTime : deltaTime;
        output_ = Lerp(fromSnapshot_, target, BlendWeight(blendElapsed_ / blendDuration_));
        if (blendElapsed_ >= blendDuration_) {
            blending_ = false;
            blendFrom_ = nullptr;
        }
    } else {
        output_ = target;
    }
    hasOutput_ = true;

    transform().SetPosition(output_.position);
    if (Camera* camera = outputCamera()) {
        camera->SetOrthographicSize(output_.orthographicSize);
    }
    cameraUpdated().Raise(*this);
}

void CameraBrain::OnEnable() {
    animation_detail::BrainRegistry().Add(*this);
}

void CameraBrain::OnDisable() {
    animation_detail::BrainRegistry().Remove(*this);
}

void CameraBrain::OnDestroy() {
    // Removal also happens on disable and in the destructor, so the registry must accept repeated
    // calls for one brain.
    animation_detail::BrainRegistry().Remove(*this);
}

}  // namespace platform
