#pragma once

#include "core/singleton.h"
#include "platform/ui.h"

namespace ui {

/// The menu scene's root: switches the whole menu's input off while a scene change is under
/// way, and records that the menu has been seen.
class UIMenu final : public core::Singleton<UIMenu> {
public:
    /// Sets `menuShown` and saves at once the first time (the launch routing reads it, so a
    /// crash before the next save must not lose it); takes the root group.
    void Start() override;
    /// Interactable and blocking input, or neither. Without a group, nothing.
    void ToggleInteractions(bool state);

private:
    platform::Handle<platform::CanvasGroup> rootCanvasGroup_;
};

}  // namespace ui
