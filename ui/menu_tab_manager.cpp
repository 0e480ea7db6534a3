/*
 * Pairs toggles with content panels by index and shows the panel of the selected one. Start hooks
 * each toggle, and a value change then leads to SelectTab, which goes through all the tabs again
 * rather than undoing the previous choice.
 */
#include "ui/menu_tab_manager.h"

#include <algorithm>

#include "audio/sound_manager.h"
#include "platform/log.h"

namespace ui {
namespace {

void Colour(platform::GameObject& tab, const char* path, platform::Color colour) {
    if (platform::GameObject* part = tab.transform().Find(path)) {
        if (auto* graphic = part->GetComponent<platform::Graphic>()) {
            graphic->SetColor(colour);
        }
    }
}

}  // namespace

void TabManager::Start() {
    const bool missing =
        std::any_of(tabs.begin(), tabs.end(), [](const auto& tab) { return !tab; }) ||
        std::any_of(tabContents.begin(), tabContents.end(),
                    [](const auto& content) { return !content; });
    // Two empty lists match in length but leave nothing to select.
    if (tabs.empty() || tabs.size() != tabContents.size() || missing) {
        platform::Logger::LogError(
            "TabManager: Mismatch between tabs and tabContents or null lists.");
        return;
    }
    configured_ = true;
    for (const auto& tab : tabs) {
        // The new value is ignored because SelectTab reads isOn itself. The handles turn the
        // listener into a no-op once the manager or the tab is gone.
        tab->onValueChanged.AddListener([self = platform::Handle<TabManager>(this), tab](bool) {
            if (self && tab) {
                self->SelectTab(*tab);
            }
        });
    }
    currentTab_.Reset();
    SelectTab(*tabs.front());
}

void TabManager::SelectTab(platform::Toggle& tab) {
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        platform::Toggle* candidate = tabs[i].Get();
        // Both conditions count: a call for a tab that is off hides all the paired panels.
        const bool active = candidate == &tab && tab.isOn();
        // SelectTab can be called even when Start has rejected the lists. With three tabs and two
        // contents, the third tab is only recoloured.
        if (platform::GameObject* content =
                i < tabContents.size() ? tabContents[i].Get() : nullptr) {
            content->SetActive(active);
        }
        if (candidate != nullptr) {
            const platform::Color colour = active ? onColor : offColor;
            Colour(candidate->gameObject(), "TabName", colour);
            Colour(candidate->gameObject(), "TabName/TabIcon", colour);
        }
    }
    // Only a tab the player chose clicks: a selection made by code stays silent.
    platform::GameObject* chosen = platform::EventSystem::currentSelectedGameObject();
    if (&tab != currentTab_.Get() && chosen == &tab.gameObject()) {
        audio::PlaySound("TabButton");
    }
    // Set after the sound check, which needs the previous tab, and before the event, so listeners
    // see the new one in currentTab().
    currentTab_ = platform::Handle<platform::Toggle>(&tab);
    OnTabSwitched.Invoke(&tab);
}

}  // namespace ui
