#include "platform/ui/ui_tree.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "platform/ui/scratch_list.h"
#include "platform/ui/ui_tree_cache.h"
#include "platform/ui_canvas.h"
#include "platform/ui_layout.h"

namespace platform::ui_detail {

namespace {

// What a parent hands down. `hasSpace` is false only above a root canvas, where there is no parent
// rectangle to measure from. The clip is kept twice, in framebuffer pixels for drawing and in
// screen space for hits.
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

// Rectangles that don't meet give a zero size, never a negative one: spans 0 to 10 and 20 to 30
// give x0 = 20, x1 = 10 and a width of 0.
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
    // Has to agree with MakeNode's group handling, since BuildTree uses it to decide on skipping
    // before the element's own inherited values exist.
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

// Bit for bit, so that a tree found the same is built from exactly the same numbers. (The
// browser build's standard library lacks std::bit_cast; memcpy compiles to the same move.)
bool Same(float a, float b) {
    std::uint32_t x;
    std::uint32_t y;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    return x == y;
}
bool Same(Vec2 a, Vec2 b) {
    return Same(a.x, b.x) && Same(a.y, b.y);
}
bool Same(const Rect& a, const Rect& b) {
    return Same(a.x, b.x) && Same(a.y, b.y) && Same(a.width, b.width) && Same(a.height, b.height);
}
bool Same(const RectSpace& a, const RectSpace& b) {
    return Same(a.rect, b.rect) && Same(a.origin, b.origin) && Same(a.scale, b.scale);
}

// What an element's node is worked out from besides its rectangle's own values (which move the
// rectangle's `valuesVersion()`), the cache's shape and what its parent hands down.
struct NodeInputs {
    Vec2 scale;
    float rotation = 0.0f;
    float alpha = 1.0f;
    bool grouped = false;
    bool interactable = true;
    bool blocks = true;
    bool ignoreParents = false;
    bool raycasts = true;

    bool SameAs(const NodeInputs& o) const {
        return Same(scale, o.scale) && Same(rotation, o.rotation) && Same(alpha, o.alpha) &&
               grouped == o.grouped && interactable == o.interactable && blocks == o.blocks &&
               ignoreParents == o.ignoreParents && raycasts == o.raycasts;
    }
};

NodeInputs InputsOf(const UiTreeCache::Element& element) {
    NodeInputs in;
    const Transform& transform = element.object->transform();
    in.scale = transform.localScale();
    in.rotation = transform.localRotation();
    if (const CanvasGroup* group = element.group) {
        in.grouped = group->enabled();
        in.alpha = group->alpha();
        in.interactable = group->interactable();
        in.blocks = group->blocksRaycasts();
        in.ignoreParents = group->ignoreParentGroups();
    }
    if (const GraphicRaycaster* raycaster = element.raycaster) {
        in.raycasts = raycaster->enabled();
    }
    return in;
}

// What a root canvas hands its tree.
struct RootInputs {
    RectSpace space;
    float unitsToPixels = 1.0f;
};

RootInputs InputsOf(const UiTreeCache& cache, const UiTreeCache::Root& root) {
    RootInputs in;
    if (root.elementsBegin < root.elementsEnd) {
        in.space = cache.elements()[root.elementsBegin].rect->ChildSpace(nullptr);
    }
    in.unitsToPixels = root.canvas->unitsToFramebufferPixels();
    return in;
}

bool Same(const Inherited& a, const Inherited& b) {
    return Same(a.space, b.space) && a.hasSpace == b.hasSpace && Same(a.alpha, b.alpha) &&
           a.interactable == b.interactable && a.blocks == b.blocks &&
           a.raycastEnabled == b.raycastEnabled && a.clipPixels == b.clipPixels &&
           Same(a.clipScreen, b.clipScreen) && Same(a.unitsToPixels, b.unitsToPixels) &&
           Same(a.rotation, b.rotation);
}

// The nodes last built for one use, by element, with what each was worked out from. Most of
// the interface stands still between frames, and an element whose inputs and parent are as
// they were has the node it had; only what moved (a fading panel, a counter's text box) and
// what is under it is worked out again.
struct KeptTree {
    struct Element {
        bool valid = false;
        NodeInputs inputs;
        std::uint64_t rectValues = 0;
        /// The generation of the parent (or the root) this was worked out under, and its own:
        /// moved whenever what it hands down changes.
        std::uint64_t parentGeneration = 0;
        std::uint64_t generation = 0;
        UiNode node;
        Inherited here;
    };
    struct Root {
        RootInputs inputs;
        std::uint64_t generation = 0;
    };
    std::uint64_t stamp = 0;
    Vec2 screen;
    Vec2 framebuffer;
    std::vector<Root> roots;
    std::vector<Element> elements;
    std::uint64_t lastGeneration = 0;

    // Starts afresh unless the tree's shape and the screen are the ones kept. The cache's
    // stamp never repeats, so the same stamp means the same roots and elements.
    void StartAfreshUnlessSame(const UiTreeCache& cache, Vec2 nowScreen, Vec2 nowFramebuffer) {
        if (stamp == cache.stamp() && Same(screen, nowScreen) &&
            Same(framebuffer, nowFramebuffer)) {
            return;
        }
        stamp = cache.stamp();
        screen = nowScreen;
        framebuffer = nowFramebuffer;
        roots.assign(cache.roots().size(), Root{});
        elements.assign(cache.elements().size(), Element{});
        for (Root& root : roots) {
            root.generation = ++lastGeneration;
        }
    }
};

KeptTree& KeptFor(TreeFor use) {
    static std::array<KeptTree, 2> kept;
    return kept[use == TreeFor::Drawing ? 1 : 0];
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
    KeptTree& kept = KeptFor(use);
    kept.StartAfreshUnlessSame(cache, screen, fb);
    for (std::size_t r = 0; r < cache.roots().size(); ++r) {
        const UiTreeCache::Root& root = cache.roots()[r];
        KeptTree::Root& keptRoot = kept.roots[r];
        if (const RootInputs now = InputsOf(cache, root);
            !Same(now.space, keptRoot.inputs.space) ||
            !Same(now.unitsToPixels, keptRoot.inputs.unitsToPixels)) {
            keptRoot.inputs = now;
            keptRoot.generation = ++kept.lastGeneration;
        }
        Inherited top;
        top.clipPixels = {0, 0, static_cast<int>(fb.x), static_cast<int>(fb.y)};
        top.clipScreen = {0, 0, screen.x, screen.y};
        top.unitsToPixels = keptRoot.inputs.unitsToPixels;
        for (std::uint32_t i = root.elementsBegin; i < root.elementsEnd;) {
            const UiTreeCache::Element& element = cache.elements()[i];
            const bool hasParent = element.parent >= 0;
            const std::size_t parent = hasParent ? static_cast<std::size_t>(element.parent) : 0;
            // What each element hands down is kept with it; a parent comes before its children.
            const Inherited& up = hasParent ? kept.elements[parent].here : top;
            if (use == TreeFor::Drawing && AlphaOf(element, up) <= 0.0f &&
                !RestartsAlpha(cache, i + 1, element.subtreeEnd)) {
                i = element.subtreeEnd;
                continue;
            }
            KeptTree::Element& at = kept.elements[i];
            const std::uint64_t parentGeneration =
                hasParent ? kept.elements[parent].generation : keptRoot.generation;
            const NodeInputs inputs = InputsOf(element);
            const std::uint64_t rectValues = element.rect->valuesVersion();
            if (!at.valid || at.parentGeneration != parentGeneration ||
                at.rectValues != rectValues || !at.inputs.SameAs(inputs)) {
                Inherited here;
                at.node = MakeNode(cache, element, up, screen, fb, here);
                if (!at.valid || !Same(here, at.here)) {
                    at.here = here;
                    at.generation = ++kept.lastGeneration;
                }
                at.valid = true;
                at.inputs = inputs;
                at.rectValues = rectValues;
                at.parentGeneration = parentGeneration;
            }
            nodes.push_back(at.node);
            ++i;
        }
    }
    return cache.stamp();
}

// Checks through Instance, not Current, so that asking never triggers a rebuild. The result may
// point into `scratch` and then lasts only until that vector is refilled. The fallback reads
// `node.object`, which must still exist.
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
    // Later nodes draw on top, so the walk runs backwards. The signed index lets an empty list
    // start at -1 and fall through to the miss result.
    for (int i = static_cast<int>(nodes.size()) - 1; i >= 0; --i) {
        const UiNode& node = nodes[i];
        // `clipScreen` holds only the ancestors' clip; whether the point lies on the element
        // itself is left to each graphic's Raycast.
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
