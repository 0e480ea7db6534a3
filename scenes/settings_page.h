#pragma once

#include "platform/ui.h"

namespace scenes {

/// Fills the settings page's body: music, effects, the action buttons' side, less motion and the
/// battery saver.
void BuildSettingsPage(platform::RectTransform& body);

}  // namespace scenes
