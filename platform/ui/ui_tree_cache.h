#pragma once

// What the interface's passes look up in the object tree, kept from frame to frame. Private to
// the toolkit.

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "platform/objects.h"

namespace platform {
class Canvas;
class CanvasGroup;
class ContentSizeFitter;
class Graphic;
class GraphicRaycaster;
class LayoutElement;
class LayoutGroup;
class RectTransform;
class UiBehaviour;
}  // namespace platform

namespace platform::ui_detail {

/// The interface's shape: for every enabled root canvas, its active elements in draw order
/// with the components each pass needs, and the layout hooks in the order the layout pass calls
/// them. Finding components walks every object's component list through dynamic casts; this
/// keeps the answers until the tree of a root canvas changes shape (its `TreeVersion()` moves)
/// or the root canvases change, so a frame whose interface kept its shape asks nothing, however
/// much of the world came and went. Component state (enabled, alpha, values) is never cached:
/// the passes read it live.
class UiTreeCache {
public:
    struct Element {
        GameObject* object = nullptr;
        RectTransform* rect = nullptr;
        CanvasGroup* group = nullptr;
        GraphicRaycaster* raycaster = nullptr;
        /// The object's first canvas (a root canvas's own, or one nested in the tree).
        Canvas* canvas = nullptr;
        LayoutElement* layoutElement = nullptr;
        LayoutGroup* layoutGroup = nullptr;
        /// Index of the parent element, -1 for a root canvas.
        int parent = -1;
        /// One past the index of the element's last descendant.
        std::uint32_t subtreeEnd = 0;
        /// The element that starts the layer this one is kept in between frames.
        GameObject* layerKey = nullptr;
        /// Ranges in `graphics()` and `behaviours()`.
        std::uint32_t graphicsBegin = 0;
        std::uint32_t graphicsEnd = 0;
        std::uint32_t behavioursBegin = 0;
        std::uint32_t behavioursEnd = 0;
    };
    struct LayoutHook {
        GameObject* object = nullptr;
        UiBehaviour* behaviour = nullptr;
    };
    struct Fitter {
        GameObject* object = nullptr;
        ContentSizeFitter* fitter = nullptr;
    };
    /// One root canvas: its ranges in `elements()`, `fitters()` and `hooks()`.
    struct Root {
        Canvas* canvas = nullptr;
        std::uint32_t elementsBegin = 0;
        std::uint32_t elementsEnd = 0;
        std::uint32_t fittersBegin = 0;
        std::uint32_t fittersEnd = 0;
        std::uint32_t hooksBegin = 0;
        std::uint32_t hooksEnd = 0;
    };

    /// The cache brought up to date with the tree.
    static UiTreeCache& Current();
    /// The cache as it is, for checking spans taken from it.
    static UiTreeCache& Instance();

    /// Changes each time the cache is rebuilt: spans taken from it stay valid while it holds.
    std::uint64_t stamp() const { return stamp_; }
    /// True while nothing taken under `stamp` may have gone stale.
    bool StillCurrent(std::uint64_t stamp) const { return stamp == stamp_ && Holds(); }

    std::span<const Root> roots() const { return roots_; }
    std::span<const Element> elements() const { return elements_; }
    std::span<const Fitter> fitters() const { return fitters_; }
    std::span<const LayoutHook> hooks() const { return hooks_; }
    std::span<Graphic* const> GraphicsOf(const Element& element) const;
    std::span<UiBehaviour* const> BehavioursOf(const Element& element) const;
    /// The element of `object` while the tree kept its shape since the cache was built, else
    /// nullptr (the object is no element, or the answer may be stale): a fast path for the
    /// lookups layout hooks make up the tree every pass.
    const Element* ElementOf(const GameObject& object) const;
    /// The same for an element's rectangle, without a search.
    const Element* ElementOf(const RectTransform& rect) const;

    /// While a layout pass runs, each rectangle is worked out once and kept until any
    /// rectangle's values or the tree change (layout groups ask every child's rectangle, and each
    /// asks its way up to the canvas). The epoch the kept rectangles hold for; 0 outside a pass.
    std::uint64_t rectEpoch() {
        // A hook that reparents or switches off an element sets no rectangle.
        if (rectEpoch_ != 0 && rectShape_ != HierarchyVersion()) {
            rectShape_ = HierarchyVersion();
            ForgetRects();
        }
        return rectEpoch_;
    }
    /// Every kept rectangle is worked out afresh from here on.
    void ForgetRects() {
        if (rectEpoch_ != 0) {
            rectEpoch_ = ++lastRectEpoch_;
        }
    }
    /// Keeps rectangles for its life (a layout pass); nests.
    class KeptRects {
    public:
        KeptRects();
        ~KeptRects();
        KeptRects(const KeptRects&) = delete;
        KeptRects& operator=(const KeptRects&) = delete;

    private:
        bool outer_;
    };

private:
    /// The enabled root canvases on active objects, in drawing order.
    static void LiveRoots(std::vector<Canvas*>& roots);
    /// True when the cache was built from these roots and their trees kept their shape.
    bool BuiltFrom(std::span<Canvas* const> roots) const;
    /// The same for the live roots, answered once for each `HierarchyVersion()` (the passes ask
    /// for every element).
    bool Holds() const {
        const std::uint64_t version = HierarchyVersion();
        return version == heldAt_ || (version != staleAt_ && Recheck(version));
    }
    bool Recheck(std::uint64_t version) const;
    void Rebuild(std::span<Canvas* const> roots);
    void Walk(GameObject& object, int parent, int depth, GameObject* layerKey, bool inInterface);
    void IndexElements();

    std::uint64_t stamp_ = 0;
    std::uint64_t rectEpoch_ = 0;
    std::uint64_t lastRectEpoch_ = 0;
    /// The `HierarchyVersion()` the kept rectangles were worked out under.
    std::uint64_t rectShape_ = 0;
    /// The `HierarchyVersion()` at which the cache was last found to hold, and the one at which
    /// it was last found not to (lookups then fall back until the next rebuild).
    mutable std::uint64_t heldAt_ = 0;
    mutable std::uint64_t staleAt_ = ~std::uint64_t{0};
    std::vector<Canvas*> rootCanvases_;
    /// The `TreeVersion()` of each root canvas when the cache was built.
    std::vector<std::uint64_t> rootTrees_;
    std::vector<Root> roots_;
    std::vector<Element> elements_;
    std::vector<Fitter> fitters_;
    std::vector<LayoutHook> hooks_;
    std::vector<Graphic*> graphics_;
    std::vector<UiBehaviour*> behaviours_;
    /// Every element's object with its index, sorted by address.
    std::vector<std::pair<const GameObject*, std::uint32_t>> byObject_;
};

}  // namespace platform::ui_detail
