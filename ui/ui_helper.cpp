/*
 * Empties a container child by child and builds blank spacer elements.
 */
#include "ui/ui_helper.h"

#include <vector>

namespace ui {

void UIHelper::ClearContainer(platform::Transform& container,
                              const std::function<void(platform::Transform&)>& action) {
    // The action may reparent or create children; walk a copy of the list it started with.
    std::vector<platform::Handle<platform::GameObject>> children;
    for (platform::Transform* child : container.children()) {
        children.push_back(child->gameObject().handle());
    }
    for (const auto& handle : children) {
        platform::GameObject* child = handle.Get();
        if (child == nullptr) {
            // Skips a child that went away while an earlier one was handled.
            continue;
        }
        if (action) {
            action(child->transform());
        }
        platform::Destroy(*child);
    }
}

platform::RectTransform& UIHelper::AddSpacer(float height, platform::RectTransform& parent) {
    platform::RectTransform& spacer = platform::CreateUiObject("Spacer", &parent);
    // The anchors span the parent's width but meet at mid-height, so a size delta of 0 across
    // means exactly the parent's width, while `height` is the element's full height.
    spacer.SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
    spacer.SetSizeDelta({0.0f, height});
    spacer.SetAnchoredPosition({0.0f, 0.0f});
    return spacer;
}

}  // namespace ui
