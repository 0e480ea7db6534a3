#include "platform/ui/ui_tree_cache.h"

#include <algorithm>

#include "platform/ui/scratch_list.h"
#include "platform/ui_canvas.h"
#include "platform/ui_graphics.h"
#include "platform/ui_layout.h"

namespace platform::ui_detail {

namespace {
// Elements this close to their canvas each start a layer of their own (a canvas's panels and
// their widgets); deeper ones belong to the layer above them.
constexpr int kLayerDepth = 2;
}  // namespace

UiTreeCache& UiTreeCache::Instance() {
    static UiTreeCache cache;
    return cache;
}

UiTreeCache& UiTreeCache::Current() {
    UiTreeCache& cache = Instance();
    ScratchList<Canvas*> roots;
    Canvas::RootCanvases(roots.get());
    // Roots on inactive objects draw nothing and lay out nothing.
    std::erase_if(roots.get(), [](Canvas* c) { return !c->gameObject().activeInHierarchy(); });
    if (cache.version_ != HierarchyVersion() || roots.get() != cache.rootCanvases_) {
        cache.Rebuild(roots.get());
    }
    return cache;
}

bool UiTreeCache::StillCurrent(std::uint64_t stamp) const {
    return stamp == stamp_ && version_ == HierarchyVersion();
}

std::span<Graphic* const> UiTreeCache::GraphicsOf(const Element& element) const {
    return std::span<Graphic* const>(graphics_).subspan(
        element.graphicsBegin, element.graphicsEnd - element.graphicsBegin);
}

std::span<UiBehaviour* const> UiTreeCache::BehavioursOf(const Element& element) const {
    return std::span<UiBehaviour* const>(behaviours_)
        .subspan(element.behavioursBegin, element.behavioursEnd - element.behavioursBegin);
}

void UiTreeCache::Rebuild(std::span<Canvas* const> roots) {
    version_ = HierarchyVersion();
    ++stamp_;
    rootCanvases_.assign(roots.begin(), roots.end());
    roots_.clear();
    elements_.clear();
    fitters_.clear();
    hooks_.clear();
    graphics_.clear();
    behaviours_.clear();
    for (Canvas* canvas : rootCanvases_) {
        Root root{.canvas = canvas};
        root.elementsBegin = static_cast<std::uint32_t>(elements_.size());
        AddElements(canvas->gameObject(), -1, 0, nullptr);
        root.elementsEnd = static_cast<std::uint32_t>(elements_.size());
        root.fittersBegin = static_cast<std::uint32_t>(fitters_.size());
        AddFitters(canvas->gameObject());
        root.fittersEnd = static_cast<std::uint32_t>(fitters_.size());
        root.hooksBegin = static_cast<std::uint32_t>(hooks_.size());
        AddHooks(canvas->gameObject());
        root.hooksEnd = static_cast<std::uint32_t>(hooks_.size());
        roots_.push_back(root);
    }
}

// The draw order: an element, then its active children in sibling order. An object without a
// rectangle is not part of the interface, and neither are its children.
void UiTreeCache::AddElements(GameObject& object, int parent, int depth, GameObject* layerKey) {
    RectTransform* rect = object.GetComponent<RectTransform>();
    if (rect == nullptr) {
        return;
    }
    Element element{
        .object = &object,
        .rect = rect,
        .group = object.GetComponent<CanvasGroup>(),
        .raycaster = object.GetComponent<GraphicRaycaster>(),
        .parent = parent,
        .layerKey = depth <= kLayerDepth ? &object : layerKey,
    };
    ScratchList<Graphic*> graphics;
    object.GetComponents(graphics.get());
    element.graphicsBegin = static_cast<std::uint32_t>(graphics_.size());
    graphics_.insert(graphics_.end(), graphics.get().begin(), graphics.get().end());
    element.graphicsEnd = static_cast<std::uint32_t>(graphics_.size());
    ScratchList<UiBehaviour*> behaviours;
    object.GetComponents(behaviours.get());
    element.behavioursBegin = static_cast<std::uint32_t>(behaviours_.size());
    behaviours_.insert(behaviours_.end(), behaviours.get().begin(), behaviours.get().end());
    element.behavioursEnd = static_cast<std::uint32_t>(behaviours_.size());
    const int index = static_cast<int>(elements_.size());
    elements_.push_back(element);
    for (Transform* child : object.transform().children()) {
        if (child->gameObject().activeInHierarchy()) {
            AddElements(child->gameObject(), index, depth + 1, element.layerKey);
        }
    }
    elements_[static_cast<std::size_t>(index)].subtreeEnd =
        static_cast<std::uint32_t>(elements_.size());
}

// Fitters run children first, so a parent fits around children that already have their size.
void UiTreeCache::AddFitters(GameObject& object) {
    for (Transform* child : object.transform().children()) {
        if (child->gameObject().activeInHierarchy()) {
            AddFitters(child->gameObject());
        }
    }
    ScratchList<ContentSizeFitter*> fitters;
    object.GetComponents(fitters.get());
    for (ContentSizeFitter* fitter : fitters.get()) {
        fitters_.push_back({&object, fitter});
    }
}

// Layout hooks run parents first, so a child is placed inside its parent's final rectangle.
void UiTreeCache::AddHooks(GameObject& object) {
    ScratchList<UiBehaviour*> behaviours;
    object.GetComponents(behaviours.get());
    for (UiBehaviour* behaviour : behaviours.get()) {
        hooks_.push_back({&object, behaviour});
    }
    for (Transform* child : object.transform().children()) {
        if (child->gameObject().activeInHierarchy()) {
            AddHooks(child->gameObject());
        }
    }
}

}  // namespace platform::ui_detail
