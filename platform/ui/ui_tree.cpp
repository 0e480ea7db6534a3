#include "platform/ui/ui_tree.h"

#include <algorithm>

#include "platform/ui/scratch_list.h"
#include "platform/ui_canvas.h"
#include "platform/ui_layout.h"

namespace platform::ui_detail {

namespace {

void FitPostOrder(GameObject& object) {
    for (Transform* child : object.transform().children()) {
        if (child->gameObject().activeInHierarchy()) {
            FitPostOrder(child->gameObject());
        }
    }
    ScratchList<ContentSizeFitter*> fitters;
    object.GetComponents(fitters.get());
    for (ContentSizeFitter* fitter : fitters.get()) {
        if (fitter->enabled()) {
            fitter->Fit();
        }
    }
}

void LayoutPreOrder(GameObject& object) {
    ScratchList<UiBehaviour*> behaviours;
    object.GetComponents(behaviours.get());
    for (UiBehaviour* behaviour : behaviours.get()) {
        if (behaviour->enabled()) {
            behaviour->UiLayout();
        }
    }
    // Copy: a layout hook may not reparent, but be safe against it.
    ScratchList<Transform*> copy;
    std::vector<Transform*>& children = copy.get();
    children.assign(object.transform().children().begin(), object.transform().children().end());
    for (Transform* child : children) {
        if (child->gameObject().activeInHierarchy()) {
            LayoutPreOrder(child->gameObject());
        }
    }
}

struct Inherited {
    const RectSpace* space = nullptr;
    float alpha = 1.0f;
    bool interactable = true;
    bool blocks = true;
    bool raycastEnabled = true;
    RectInt clipPixels;
    Rect clipScreen;
    float unitsToPixels = 1.0f;
    float rotation = 0.0f;
};

Rect IntersectRect(Rect a, Rect b) {
    const float x0 = std::max(a.x, b.x);
    const float y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width);
    const float y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void Collect(GameObject& object, const Inherited& up, std::vector<UiNode>& out) {
    RectTransform* rect = object.GetComponent<RectTransform>();
    if (rect == nullptr) {
        return;  // not part of the interface; neither are its children
    }
    Inherited here = up;
    if (CanvasGroup* group = object.GetComponent<CanvasGroup>();
        group != nullptr && group->enabled()) {
        if (group->ignoreParentGroups()) {
            here.alpha = group->alpha();
            here.interactable = group->interactable();
            here.blocks = group->blocksRaycasts();
        } else {
            here.alpha *= group->alpha();
            here.interactable = here.interactable && group->interactable();
            here.blocks = here.blocks && group->blocksRaycasts();
        }
    }
    if (GraphicRaycaster* raycaster = object.GetComponent<GraphicRaycaster>()) {
        here.raycastEnabled = here.raycastEnabled && raycaster->enabled();
    }

    here.rotation += object.transform().localRotation();

    UiNode node;
    node.object = &object;
    node.rect = rect;
    node.context.space = rect->ChildSpace(up.space);
    node.context.pixels = UiScreen::ScreenRectToFramebuffer(node.context.space.WorldRect());
    node.context.alpha = here.alpha;
    node.context.unitsToPixels = here.unitsToPixels;
    node.context.rotation = here.rotation;
    node.clipPixels = up.clipPixels;
    node.clipScreen = up.clipScreen;
    node.interactable = here.interactable;
    node.raycastable = here.blocks && here.raycastEnabled;
    out.push_back(node);

    const RectSpace space = node.context.space;
    here.space = &space;
    if (rect->clipsChildren()) {
        here.clipPixels = UiPainter::Intersect(here.clipPixels, node.context.pixels);
        here.clipScreen = IntersectRect(here.clipScreen, space.WorldRect());
    }
    for (Transform* child : object.transform().children()) {
        GameObject& childObject = child->gameObject();
        if (childObject.activeInHierarchy()) {
            Collect(childObject, here, out);
        }
    }
}

// Calls `visit` with each enabled root canvas on an active object, in draw order.
template <class F>
void ForEachActiveRoot(F&& visit) {
    ScratchList<Canvas*> roots;
    Canvas::RootCanvases(roots.get());
    for (Canvas* canvas : roots.get()) {
        if (canvas->gameObject().activeInHierarchy()) {
            visit(*canvas);
        }
    }
}

}  // namespace

void LayoutAll() {
    ForEachActiveRoot([](Canvas& canvas) {
        FitPostOrder(canvas.gameObject());
        LayoutPreOrder(canvas.gameObject());
    });
}

void BuildTree(std::vector<UiNode>& nodes) {
    nodes.clear();
    const Vec2 fb = UiScreen::FramebufferSize();
    const Vec2 screen = UiScreen::Size();
    ForEachActiveRoot([&](Canvas& canvas) {
        Inherited top;
        top.clipPixels = {0, 0, static_cast<int>(fb.x), static_cast<int>(fb.y)};
        top.clipScreen = {0, 0, screen.x, screen.y};
        top.unitsToPixels = canvas.unitsToFramebufferPixels();
        Collect(canvas.gameObject(), top, nodes);
    });
}

int RaycastTree(const std::vector<UiNode>& nodes, Vec2 p) {
    for (int i = static_cast<int>(nodes.size()) - 1; i >= 0; --i) {
        const UiNode& node = nodes[i];
        if (!node.raycastable || !node.clipScreen.Contains(p)) {
            continue;
        }
        ScratchList<Graphic*> graphics;
        node.object->GetComponents(graphics.get());
        for (Graphic* graphic : graphics.get()) {
            if (graphic->enabled() && graphic->raycastTarget() &&
                graphic->Raycast(p, node.context)) {
                return i;
            }
        }
    }
    return -1;
}

}  // namespace platform::ui_detail
