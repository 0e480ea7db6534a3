#pragma once

#include "platform/animation/component_registry.h"
#include "platform/virtual_cameras.h"

namespace platform::animation_detail {

/// Enabled virtual cameras, in enabling order.
ComponentRegistry<VirtualCamera>& VirtualCameraRegistry();
/// Enabled camera brains.
ComponentRegistry<CameraBrain>& BrainRegistry();

}  // namespace platform::animation_detail
