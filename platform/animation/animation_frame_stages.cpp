/*
 * Puts animators before directors in the animation slot, and virtual cameras in the camera slot.
 */
#include "platform/animation.h"

namespace platform {

AnimationFrameStages::AnimationFrameStages() {
    FrameLoop::AddStage(FrameSlot::Animation, animators_);
    FrameLoop::AddStage(FrameSlot::Animation, directors_);
    FrameLoop::AddStage(FrameSlot::Cameras, cameras_);
}

}  // namespace platform
