#include "platform/ui/ui_tree.h"

#include <algorithm>

#include "platform/ui/scratch_list.h"
#include "platform/ui/ui_tree_cache.h"
#include "platform/ui_canvas.h"
#include "platform/ui_layout.h"

namespace platform::ui_detail {

namespace {

struct Inherited {
    RectSpace space;
    bool hasSpace = false;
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

// One element's node from what it inherits; `here` becomes what its children inherit.
UiNode MakeNode(const UiTreeCache& cache, const UiTreeCache::Element& element, const Inherited& up,
                Vec2 screen, Vec2 framebuffer, Inherited& here) {
    here = up;
    if (CanvasGroup* group = element.group; group != nullptr && group->enabled()) {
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
    if (GraphicRaycaster* raycaster = element.raycaster) {
        here.raycastEnabled = here.raycastEnabled && raycaster->enabled();
    }

    here.rotation += element.object->transform().localRotation();

    UiNode node;
    node.object = element.object;
    node.rect = element.rect;
    node.context.space = element.rect->ChildSpace(up.hasSpace ? &up.space : nullptr);
    node.context.pixels =
        UiScreen::ScreenRectToFramebuffer(node.context.space.WorldRect(), screen, framebuffer);
    node.context.alpha = here.alpha;
    node.context.unitsToPixels = here.unitsToPixels;
    node.context.rotation = here.rotation;
    node.clipPixels = up.clipPixels;
    node.clipScreen = up.clipScreen;
    node.interactable = here.interactable;
    node.raycastable = here.blocks && here.raycastEnabled;
    node.layer = element.layerKey;
    node.graphics = cache.GraphicsOf(element);
    node.behaviours = cache.BehavioursOf(element);

    here.space = node.context.space;
    here.hasSpace = true;
    if (element.rect->clipsChildren()) {
        here.clipPixels = UiPainter::Intersect(here.clipPixels, node.context.pixels);
        here.clipScreen = IntersectRect(here.clipScreen, node.context.space.WorldRect());
    }
    return node;
}

// The alpha `element` draws with, as MakeNode works it out.
float AlphaOf(const UiTreeCache::Element& element, const Inherited& up) {
    const CanvasGroup* group = element.group;
    if (group == nullptr || !group->enabled()) {
        return up.alpha;
    }
    return group->ignoreParentGroups() ? group->alpha() : up.alpha * group->alpha();
}

// True when an element in [first, end) has a group that ignores the groups above it.
bool RestartsAlpha(const UiTreeCache& cache, std::uint32_t first, std::uint32_t end) {
    for (std::uint32_t i = first; i < end; ++i) {
        const CanvasGroup* group = cache.elements()[i].group;
        if (group != nullptr && group->enabled() && group->ignoreParentGroups()) {
            return true;
        }
    }
    return false;
}

}  // namespace

void LayoutAll() {
    const UiTreeCache& cache = UiTreeCache::Current();
    const std::uint64_t stamp = cache.stamp();
    const UiTreeCache::KeptRects kept;
    // A hook that runs a layout pass of its own may rebuild the cache under this walk; the
    // nested pass has then laid out everything and this one stops. An object switched off by
    // an earlier hook is skipped, as the walk would no longer reach it; one switched on joins
    // the next pass.
    for (const UiTreeCache::Root& root : cache.roots()) {
        GameObject* current = nullptr;
        bool active = false;
        for (std::uint32_t i = root.fittersBegin; i < root.fittersEnd; ++i) {
            const UiTreeCache::Fitter& entry = cache.fitters()[i];
            if (entry.object != current) {
                current = entry.object;
                active = current->activeInHierarchy();
            }
            if (active && entry.fitter->enabled()) {
                entry.fitter->Fit();
                if (cache.stamp() != stamp) {
                    return;
                }
            }
        }
        current = nullptr;
        for (std::uint32_t i = root.hooksBegin; i < root.hooksEnd; ++i) {
            const UiTreeCache::LayoutHook& entry = cache.hooks()[i];
            if (entry.object != current) {
                current = entry.object;
                active = current->activeInHierarchy();
            }
            if (active && entry.behaviour->enabled()) {
                entry.behaviour->UiLayout();
                if (cache.stamp() != stamp) {
                    return;
                }
            }
        }
    }
}

std::uint64_t BuildTree(std::vector<UiNode>& nodes, TreeFor use) {
    nodes.clear();
    const UiTreeCache& cache = UiTreeCache::Current();
    const Vec2 fb = UiScreen::FramebufferSize();
    const Vec2 screen = UiScreen::Size();
    // What each element hands down to its children, by element index.
    ScratchList<Inherited> inherited;
    std::vector<Inherited>& heres = inherited.get();
    heres.resize(cache.elements().size());
    for (const UiTreeCache::Root& root : cache.roots()) {
        Inherited top;
        top.clipPixels = {0, 0, static_cast<int>(fb.x), static_cast<int>(fb.y)};
        top.clipScreen = {0, 0, screen.x, screen.y};
        top.unitsToPixels = root.canvas->unitsToFramebufferPixels();
        for (std::uint32_t i = root.elementsBegin; i < root.elementsEnd;) {
            const UiTreeCache::Element& element = cache.elements()[i];
            const Inherited& up =
                element.parent >= 0 ? heres[static_cast<std::size_t>(element.parent)] : top;
            if (use == TreeFor::Drawing && AlphaOf(element, up) <= 0.0f &&
                !RestartsAlpha(cache, i + 1, element.subtreeEnd)) {
                i = element.subtreeEnd;
                continue;
            }
            nodes.push_back(MakeNode(cache, element, up, screen, fb, heres[i]));
            ++i;
        }
    }
    return cache.stamp();
}

std::span<Graphic* const> GraphicsOf(const UiNode& node, std::uint64_t stamp,
                                     std::vector<Graphic*>& scratch) {
    if (UiTreeCache::Instance().StillCurrent(stamp)) {
        return node.graphics;
    }
    node.object->GetComponents(scratch);
    return scratch;
}

std::span<UiBehaviour* const> BehavioursOf(const UiNode& node, std::uint64_t stamp,
                                           std::vector<UiBehaviour*>& scratch) {
    if (UiTreeCache::Instance().StillCurrent(stamp)) {
        return node.behaviours;
    }
    node.object->GetComponents(scratch);
    return scratch;
}

int RaycastTree(const std::vector<UiNode>& nodes, std::uint64_t stamp, Vec2 p) {
    ScratchList<Graphic*> scratch;
    for (int i = static_cast<int>(nodes.size()) - 1; i >= 0; --i) {
        const UiNode& node = nodes[i];
        if (!node.raycastable || !node.clipScreen.Contains(p)) {
            continue;
        }
        for (Graphic* graphic : GraphicsOf(node, stamp, scratch.get())) {
            if (graphic->enabled() && graphic->raycastTarget() &&
                graphic->Raycast(p, node.context)) {
                return i;
            }
        }
    }
    return -1;
}

}  // namespace platform::ui_detail
