/*
 * Records the first showing of the menu in the stored data and switches the input of the menu's
 * root group.
 */
#include "ui/ui_menu.h"

#include "core/game_manager.h"

namespace ui {

void UIMenu::Start() {
    core::StoreData& data = core::GameManager::Data();
    if (!data.menuShown) {
        data.menuShown = true;
        if (core::GameManager* manager = core::GameManager::Instance()) {
            manager->SaveData();
        }
    }
    rootCanvasGroup_ =
        platform::Handle<platform::CanvasGroup>(GetComponent<platform::CanvasGroup>());
}

void UIMenu::ToggleInteractions(bool state) {
    // The group is taken in Start, so a call before that changes nothing.
    if (platform::CanvasGroup* group = rootCanvasGroup_.Get()) {
        group->SetInteractable(state);
        group->SetBlocksRaycasts(state);
    }
}

}  // namespace ui
