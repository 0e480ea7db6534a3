/*
 * Computes the state of each active virtual camera once per frame, then updates the brains.
 * `VirtualCameras::Update` drives this in a fixed order: impulses age first, cameras build their
 * states from them, and brains run last so they can work with this frame's states. Cameras join a
 * shared registry when enabled and leave it when disabled or destroyed; stage hooks may adjust a
 * state at four points while it is being built.
 */
#include <cmath>

#include "platform/animation/virtual_camera_registry.h"
#include "platform/log.h"
#include "platform/time.h"
#include "platform/virtual_cameras.h"

namespace platform {
namespace animation_detail {

ComponentRegistry<VirtualCamera>& VirtualCameraRegistry() {
    static ComponentRegistry<VirtualCamera> registry;
    return registry;
}

ComponentRegistry<CameraBrain>& BrainRegistry() {
    static ComponentRegistry<CameraBrain> registry;
    return registry;
}

}  // namespace animation_detail

namespace {

std::uint64_t lastEnableSerial = 0;

// Exponential smoothing: with a time constant of 0.5 and a delta of 0.5 it covers about 63% of the
// gap. For a fixed target, two half steps land where one full step does, so damping does not
// depend on the frame rate. A zero, negative or NaN constant snaps to the target.
float Approach(float current, float target, float timeConstant, float deltaTime) {
    if (!(timeConstant > 0.0f)) {
        return target;
    }
    return current + (target - current) * (1.0f - std::exp(-deltaTime / timeConstant));
}

}  // namespace

VirtualCamera::~VirtualCamera() {
    animation_detail::VirtualCameraRegistry().Remove(*this);
}

Transform* VirtualCamera::follow() const {
    GameObject* target = follow_.Get();
    return target ? &target->transform() : nullptr;
}

void VirtualCamera::SetFollow(Transform* target) {
    follow_ = target ? target->gameObject().handle() : Handle<GameObject>();
}

void VirtualCamera::SetOrthographicSize(float size) {
    // The negated comparison also rejects NaN. On a bad value the previous size is kept.
    if (!(size > 0.0f) || !std::isfinite(size)) {
        Logger::LogError("[VirtualCamera] Orthographic size must be positive, got " +
                         std::to_string(size));
        return;
    }
    orthographicSize_ = size;
}

ListenerId VirtualCamera::AddStageHook(CameraStageHook hook) {
    // Each hook has its own allocation, so one that adds another while running can grow the list
    // without moving itself.
    hooks_.push_back(std::make_unique<Hook>(Hook{++lastHookId_, std::move(hook)}));
    return lastHookId_;
}

void VirtualCamera::RemoveStageHook(ListenerId id) {
    for (auto it = hooks_.begin(); it != hooks_.end(); ++it) {
        if ((*it)->id == id) {
            if (hookDepth_ > 0) {
                // The hook may be running: mark it and erase once the stage is over.
                (*it)->id = 0;
            } else {
                hooks_.erase(it);
            }
            return;
        }
    }
}

void VirtualCamera::RunHooks(CameraStage stage, float deltaTime) {
    ++hookDepth_;
    // Hooks added during this pass lie beyond the count and first run in a later pass.
    const std::size_t count = hooks_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Hook* hook = hooks_[i].get();
        if (hook->id != 0 && hook->run) {
            hook->run(*this, stage, state_, deltaTime);
        }
    }
    // Only the outermost pass erases marked hooks; a nested one would shift the entries its caller
    // is still indexing.
    if (--hookDepth_ == 0) {
        std::erase_if(hooks_, [](const std::unique_ptr<Hook>& h) { return h->id == 0; });
    }
}

void VirtualCamera::UpdateState(float deltaTime) {
    Transform& self = transform();
    if (Transform* target = follow()) {
        const Vec2 desired = target->position() + followOffset_;
        Vec2 position = self.position();
        // The first update after enabling jumps straight to the target instead of gliding in from
        // wherever the camera stood.
        if (hasState_) {
            position.x = Approach(position.x, desired.x, damping_.x, deltaTime);
            position.y = Approach(position.y, desired.y, damping_.y, deltaTime);
        } else {
            position = desired;
        }
        self.SetPosition(position);
    }
    state_.position = self.position();
    state_.orthographicSize = orthographicSize_;
    RunHooks(CameraStage::Body, deltaTime);
    RunHooks(CameraStage::Aim, deltaTime);
    // The shake goes into the state and not the transform, so it cannot feed into the next frame's
    // damping. Body and Aim hooks run before it is added, Noise and Finalize hooks after.
    state_.position += CameraImpulses::Offset();
    RunHooks(CameraStage::Noise, deltaTime);
    RunHooks(CameraStage::Finalize, deltaTime);
    hasState_ = true;
}

bool VirtualCamera::IsLive() const {
    bool live = false;
    animation_detail::BrainRegistry().ForEach(
        [&](CameraBrain& brain) { live = live || brain.IsLive(*this); });
    return live;
}

void VirtualCamera::OnEnable() {
    // The serial grows with each enabling, so the higher of two belongs to the camera enabled
    // later.
    enableSerial_ = ++lastEnableSerial;
    hasState_ = false;
    animation_detail::VirtualCameraRegistry().Add(*this);
}

void VirtualCamera::OnDisable() {
    animation_detail::VirtualCameraRegistry().Remove(*this);
}

void VirtualCamera::OnDestroy() {
    animation_detail::VirtualCameraRegistry().Remove(*this);
}

void VirtualCameras::Update(float deltaTime, float unscaledDeltaTime) {
    // Advanced once per update and not per camera, so the shake's pace does not depend on how many
    // cameras there are.
    CameraImpulses::Advance(deltaTime);
    animation_detail::VirtualCameraRegistry().ForEach([&](VirtualCamera& camera) {
        if (camera.isActiveAndEnabled()) {
            camera.UpdateState(deltaTime);
        }
    });
    animation_detail::BrainRegistry().ForEach([&](CameraBrain& brain) {
        if (brain.isActiveAndEnabled()) {
            brain.ManualUpdate(deltaTime, unscaledDeltaTime);
        }
    });
}

int VirtualCameras::count() {
    return animation_detail::VirtualCameraRegistry().count();
}

void VirtualCameraStage::Run() {
    VirtualCameras::Update(Time::deltaTime(), Time::unscaledDeltaTime());
}

}  // namespace platform
