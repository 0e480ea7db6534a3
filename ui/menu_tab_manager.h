#pragma once

#include <vector>

#include "platform/objects.h"
#include "platform/ui.h"

namespace ui {

/// Switches a page's content panels with a row of tab toggles: `tabContents[i]` belongs to
/// `tabs[i]`. Each tab's label is its child "TabName" and its icon "TabName/TabIcon"; either
/// may be missing. The active tab's label and icon take `onColor`, the others `offColor`.
class TabManager : public platform::Component {
public:
    std::vector<platform::Handle<platform::Toggle>> tabs;
    std::vector<platform::Handle<platform::GameObject>> tabContents;
    platform::Color onColor{1.0f, 1.0f, 1.0f, 1.0f};
    platform::Color offColor{0.5f, 0.5f, 0.5f, 1.0f};
    /// After every selection, with the selected tab.
    platform::UiEvent<platform::Toggle*> OnTabSwitched;

    /// Checks the lists (same length, not empty, no missing entry), listens to every tab and
    /// selects the first. A mismatch is logged as an error and leaves the tabs alone.
    void Start() override;

    /// Shows the content of `tab` when it is on, hides the others, recolours the labels.
    void SelectTab(platform::Toggle& tab);
    platform::Toggle* currentTab() const { return currentTab_.Get(); }
    bool configured() const { return configured_; }

private:
    platform::Handle<platform::Toggle> currentTab_;
    bool configured_ = false;
};

}  // namespace ui
