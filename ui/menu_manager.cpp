/*
 * Keeps the menu's pages as a stack of handles and turns pushes, pops and the Escape key into Show
 * and Hide calls on them. Each change to the stack first drops the handles of destroyed pages, so
 * the sizes compared and the top taken count live pages only. The stack changes at once while the
 * fade runs on, so a popped page is off the stack before it has faded out.
 */
#include "ui/menu_manager.h"

#include <algorithm>

#include "platform/input.h"
#include "ui/popup_factory.h"

namespace ui {

void MenuManager::Awake() {
    rootCanvas_ = platform::Handle<platform::Canvas>(GetComponent<platform::Canvas>());
    if (platform::GameObject* shade = backdrop.Get()) {
        shade->SetActive(false);
    }
}

void MenuManager::OnEnable() {
    if (platform::GameObject* focus = firstFocusItem.Get()) {
        platform::EventSystem::SetSelectedGameObject(focus);
    }
    Prune();
    // This has to follow Prune: a stack holding nothing but dead handles would not count as empty,
    // and the home page would not be pushed.
    if (Page* home = homePage.Get(); home != nullptr && pageStack_.empty()) {
        PushPage(*home);
    }
}

void MenuManager::Update() {
    if (platform::Input::KeyPressed(platform::Key::Escape)) {
        OnCancel();
    }
}

void MenuManager::Prune() {
    std::erase_if(pageStack_, [](const platform::Handle<Page>& page) { return !page; });
}

void MenuManager::PushPage(Page& page) {
    Prune();
    pageStack_.push_back(platform::Handle<Page>(&page));
    page.Show(page.animationSpeed);
}

void MenuManager::PopPage() {
    if (platform::GameObject* shade = backdrop.Get()) {
        shade->SetActive(false);
    }
    Prune();
    if (pageStack_.size() > 1) {
        // Not null, because Prune has just run; taken before pop_back drops the handle.
        Page* top = pageStack_.back().Get();
        pageStack_.pop_back();
        top->Hide(top->animationSpeed);
    }
}

void MenuManager::ReplacePage(Page& newPage) {
    if (platform::GameObject* shade = backdrop.Get()) {
        shade->SetActive(true);
    }
    Prune();
    // With home and A on the stack, replacing by B leaves home and B. With home alone nothing is
    // popped, and the result is the same.
    if (pageStack_.size() > 1) {
        Page* top = pageStack_.back().Get();
        pageStack_.pop_back();
        top->Hide(top->animationSpeed);
    }
    PushPage(newPage);
}

void MenuManager::PopAllPages() {
    Prune();
    // While more than one remains: a stack of one (or none) is already as far down as it goes.
    while (pageStack_.size() > 1) {
        PopPage();
    }
}

bool MenuManager::IsPageInStack(const Page& page) const {
    return std::any_of(pageStack_.begin(), pageStack_.end(),
                       [&](const platform::Handle<Page>& entry) { return entry.Get() == &page; });
}

bool MenuManager::IsPageOnTopOfStack(const Page& page) const {
    const Page* top = Top();
    return top != nullptr && top == &page;
}

void MenuManager::OnCancel() {
    const platform::Canvas* canvas = rootCanvas_.Get();
    if (canvas == nullptr || !canvas->enabled() || !canvas->gameObject().activeInHierarchy()) {
        return;
    }
    if (PopupFactory::AnyOpen()) {
        return;
    }
    Prune();
    if (!pageStack_.empty()) {
        PopPage();
    }
}

std::vector<Page*> MenuManager::Stack() const {
    std::vector<Page*> pages;
    for (const auto& entry : pageStack_) {
        if (Page* page = entry.Get()) {
            pages.push_back(page);
        }
    }
    return pages;
}

Page* MenuManager::Top() const {
    // A const method cannot prune, so dead handles are skipped from the top down instead.
    for (auto it = pageStack_.rbegin(); it != pageStack_.rend(); ++it) {
        if (Page* page = it->Get()) {
            return page;
        }
    }
    return nullptr;
}

}  // namespace ui
