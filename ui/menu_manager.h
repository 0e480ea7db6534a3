#pragma once

#include <string>
#include <vector>

#include "platform/objects.h"
#include "platform/ui.h"
#include "ui/menu_page.h"

namespace ui {

/// The menu's stack of pages. The home page sits at the bottom and is never popped; other
/// pages are pushed over it by the menu's buttons and popped by back buttons or the platform's
/// back input (Escape, the browser's back gesture). Pages below the top are not hidden when a
/// page is pushed over them: the pushed page covers them.
class MenuManager : public platform::Component {
public:
    platform::Handle<Page> homePage;
    /// Receives the input focus when the manager is enabled (may be empty).
    platform::Handle<platform::GameObject> firstFocusItem;
    /// Shown behind a replaced page (may be empty).
    platform::Handle<platform::GameObject> backdrop;

    /// Finds the canvas on its own object; hides the backdrop.
    void Awake() override;
    /// Focuses `firstFocusItem`; pushes the home page onto an empty stack only, so enabling
    /// the menu again never stacks a second copy of it.
    void OnEnable() override;
    /// Watches the back input.
    void Update() override;

    /// Pushes `page` and shows it (a page already in the stack is pushed again).
    void PushPage(Page& page);
    void GoPage(Page& page) { PushPage(page); }
    /// Hides the backdrop; pops and hides the top page unless it is the last one.
    void PopPage();
    void GoBack() { PopPage(); }
    /// Shows the backdrop; pops the top page unless it is the last one; pushes `newPage`.
    void ReplacePage(Page& newPage);
    /// Pops until one page is left.
    void PopAllPages();
    bool IsPageInStack(const Page& page) const;
    /// False on an empty stack.
    bool IsPageOnTopOfStack(const Page& page) const;

    /// The back input: pops a page while the menu's canvas is on, its object active, the stack
    /// not empty and no popup open (a popup takes the back input for itself).
    void OnCancel();

    /// The live pages, bottom first.
    std::vector<Page*> Stack() const;
    Page* Top() const;

private:
    void Prune();

    platform::Handle<platform::Canvas> rootCanvas_;
    std::vector<platform::Handle<Page>> pageStack_;
};

}  // namespace ui
