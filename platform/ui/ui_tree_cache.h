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
/// keeps the answers until `HierarchyVersion()` moves or the root canvases change, so a frame
/// whose tree kept its shape asks nothing. Component state (enabled, alpha, values) is never
/// cached: the passes read it live.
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
    bool StillCurrent(std::uint64_t stamp) const;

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

private:
    void Rebuild(std::span<Canvas* const> roots);
    void Walk(GameObject& object, int parent, int depth, GameObject* layerKey, bool inInterface);
    void IndexElements();

    std::uint64_t version_ = 0;
    std::uint64_t stamp_ = 0;
    std::vector<Canvas*> rootCanvases_;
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
