/*
 * Finds an interface element by name or by the tail of its path, and gives the point at which to
 * tap it. Find() compares an element's own name and those of its parents with the split path, then
 * passes over matches that are hidden or let the pointer through. The caller gets the first that
 * qualifies, or null with a message that tells a hidden match from no match.
 */
#include "platform/ui_element_finder.h"

#include <vector>

#include "platform/ui_canvas.h"

namespace platform {
namespace {

// The parts are views into the caller's text and must not outlive it. Empty parts are dropped, so
// "/Menu//Play/" gives Menu and Play.
std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        if (!part.empty())
            parts.push_back(part);
        if (slash == std::string_view::npos)
            break;
        path.remove_prefix(slash + 1);
    }
    return parts;
}

// The element's own name is the path's last part, its parent's the one before, and so on.
bool MatchesPath(const GameObject& object, const std::vector<std::string_view>& parts) {
    const Transform* at = &object.transform();
    for (auto part = parts.rbegin(); part != parts.rend(); ++part) {
        if (at == nullptr || at->gameObject().name() != *part)
            return false;
        at = at->parent();
    }
    // Ancestors above the first part are not checked, so Menu/Play also matches Root/Menu/Play.
    return true;
}

// A panel faded out, or letting the pointer through, is on the screen only in name.
bool ShownAndTouchable(const GameObject& object) {
    if (!object.activeInHierarchy())
        return false;
    for (const Transform* at = &object.transform(); at != nullptr; at = at->parent()) {
        if (const CanvasGroup* group = at->gameObject().GetComponent<CanvasGroup>()) {
            if (group->enabled() && (group->alpha() <= 0.0f || !group->blocksRaycasts()))
                return false;
            if (group->enabled() && group->ignoreParentGroups())
                break;
        }
    }
    return true;
}

}  // namespace

RectTransform* UiElementFinder::Find(std::string_view nameOrPath, std::string* error) {
    const auto parts = SplitPath(nameOrPath);
    bool hidden = false;
    // An empty path would match every element, since MatchesPath() would have nothing to compare.
    if (!parts.empty()) {
        for (RectTransform* element : FindObjectsOfType<RectTransform>(true)) {
            const GameObject& object = element->gameObject();
            if (!MatchesPath(object, parts) || element->canvas() == nullptr)
                continue;
            if (ShownAndTouchable(object))
                return element;
            // The search goes on, as another element with the same path may be showing.
            hidden = true;
        }
    }
    if (error != nullptr) {
        *error = hidden ? "interface element '" + std::string(nameOrPath) + "' is hidden"
                        : "no interface element '" + std::string(nameOrPath) + "'";
    }
    return nullptr;
}

std::optional<Vec2> UiElementFinder::TapPoint(std::string_view nameOrPath, std::string& error) {
    RectTransform* element = Find(nameOrPath, &error);
    if (element == nullptr)
        return std::nullopt;
    return UiScreen::ScreenToFramebuffer(element->worldRect().Center());
}

}  // namespace platform
