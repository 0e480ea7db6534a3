#pragma once

#include "platform/objects.h"
#include "ui/menu_manager.h"

namespace ui {

/// Adds `"menu": {"page": id, "stack": [ids], "popup": title or null}` to the state file
/// while it is enabled: the top page, the stack from the bottom, and the newest open popup.
class MenuStateReport : public platform::Component {
public:
    platform::Handle<MenuManager> menu;

    void OnEnable() override;
    void OnDisable() override;

private:
    int reportId_ = -1;
};

}  // namespace ui
