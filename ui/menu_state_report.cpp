/*
 * Registers a callback that writes the menu's part of the state, and removes it by its id when the
 * component is disabled. The callback reads the manager and the popup factory afresh on each call,
 * so it keeps no copy of the menu that could go stale.
 */
#include "ui/menu_state_report.h"

#include "platform/state_report.h"
#include "ui/popup_factory.h"

namespace ui {

void MenuStateReport::OnEnable() {
    reportId_ = platform::StateReport::Add(
        [self = platform::Handle<MenuStateReport>(this)](nlohmann::ordered_json& state) {
            const MenuStateReport* report = self.Get();
            // Both are reached through handles: when the component or the menu is gone, the
            // callback adds no entry at all.
            const MenuManager* manager = report != nullptr ? report->menu.Get() : nullptr;
            if (manager == nullptr) {
                return;
            }
            nlohmann::ordered_json menu = nlohmann::ordered_json::object();
            const Page* top = manager->Top();
            menu["page"] = top != nullptr ? nlohmann::ordered_json(top->id()) : nullptr;
            nlohmann::ordered_json stack = nlohmann::ordered_json::array();
            for (const Page* page : manager->Stack()) {
                stack.push_back(page->id());
            }
            menu["stack"] = std::move(stack);
            menu["popup"] = nullptr;
            if (const PopupFactory* popups = PopupFactory::Instance()) {
                const auto open = popups->OpenPopups();
                if (!open.empty()) {
                    // An untitled popup is reported as "Popup", so null still means that none is
                    // open.
                    const platform::Text* title = open.back()->titleText.Get();
                    menu["popup"] =
                        title != nullptr && !title->text().empty() ? title->text() : "Popup";
                }
            }
            state["menu"] = std::move(menu);
        });
}

void MenuStateReport::OnDisable() {
    platform::StateReport::Remove(reportId_);
    reportId_ = -1;
}

}  // namespace ui
