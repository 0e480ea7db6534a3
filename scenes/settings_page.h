#pragma once

#include "platform/ui.h"

namespace scenes {

/// Fills the settings page's body: music, effects, the action buttons' side and less motion.
void BuildSettingsPage(platform::RectTransform& body);

}  // namespace scenes
