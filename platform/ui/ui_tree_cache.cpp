#include "platform/ui/ui_tree_cache.h"

#include <algorithm>
#include <functional>
#include <typeinfo>

#include "platform/ui/scratch_list.h"
#include "platform/ui_canvas.h"
#include "platform/ui_graphics.h"
#include "platform/ui_layout.h"

namespace platform::ui_detail {

namespace {
// Elements this close to their canvas each start a layer of their own (a canvas's panels and
// their widgets); deeper ones belong to the layer above them.
constexpr int kLayerDepth = 2;

// What the passes need to know of a component's type. The game's churn (tiles and pickups come
// and go every few frames) moves the hierarchy version often, so the cache is rebuilt often;
// asking each type once, instead of a dynamic cast per component and per kind each rebuild,
// keeps that cheap.
struct Kinds {
    bool rect = false;
    bool canvas = false;
    bool group = false;
    bool raycaster = false;
    bool graphic = false;
    bool behaviour = false;
    bool fitter = false;
    bool layoutElement = false;
    bool layoutGroup = false;
};

const Kinds& KindsOf(Component& component) {
    static std::vector<std::pair<const std::type_info*, Kinds>> known;
    const std::type_info& type = typeid(component);
    for (const auto& [seen, kinds] : known) {
        if (seen == &type) {
            return kinds;
        }
    }
    // The same type may come with another type_info object (a shared library's copy).
    for (const auto& [seen, kinds] : known) {
        if (*seen == type) {
            known.emplace_back(&type, kinds);
            return known.back().second;
        }
    }
    Kinds kinds;
    kinds.rect = dynamic_cast<RectTransform*>(&component) != nullptr;
    kinds.canvas = dynamic_cast<Canvas*>(&component) != nullptr;
    kinds.group = dynamic_cast<CanvasGroup*>(&component) != nullptr;
    kinds.raycaster = dynamic_cast<GraphicRaycaster*>(&component) != nullptr;
    kinds.graphic = dynamic_cast<Graphic*>(&component) != nullptr;
    kinds.behaviour = dynamic_cast<UiBehaviour*>(&component) != nullptr;
    kinds.fitter = dynamic_cast<ContentSizeFitter*>(&component) != nullptr;
    kinds.layoutElement = dynamic_cast<LayoutElement*>(&component) != nullptr;
    kinds.layoutGroup = dynamic_cast<LayoutGroup*>(&component) != nullptr;
    known.emplace_back(&type, kinds);
    return known.back().second;
}

// Every component type here derives from Component along one non-virtual line, so once the
// dynamic type is known to be a T the plain cast finds the same object a dynamic cast would.
template <class T>
T* As(Component* component) {
    return static_cast<T*>(component);
}

}  // namespace

UiTreeCache& UiTreeCache::Instance() {
    static UiTreeCache cache;
    return cache;
}

void UiTreeCache::LiveRoots(std::vector<Canvas*>& roots) {
    Canvas::RootCanvases(roots);
    // Roots on inactive objects draw nothing and lay out nothing.
    std::erase_if(roots, [](Canvas* c) { return !c->gameObject().activeInHierarchy(); });
}

bool UiTreeCache::BuiltFrom(std::span<Canvas* const> roots) const {
    // The browser build's standard library has no std::ranges::equal.
    if (!std::equal(roots.begin(), roots.end(), rootCanvases_.begin(), rootCanvases_.end())) {
        return false;
    }
    for (std::size_t i = 0; i < roots.size(); ++i) {
        if (TreeVersion(roots[i]->gameObject()) != rootTrees_[i]) {
            return false;
        }
    }
    return true;
}

bool UiTreeCache::Recheck(std::uint64_t version) const {
    ScratchList<Canvas*> roots;
    LiveRoots(roots.get());
    (BuiltFrom(roots.get()) ? heldAt_ : staleAt_) = version;
    return version == heldAt_;
}

UiTreeCache& UiTreeCache::Current() {
    UiTreeCache& cache = Instance();
    // The roots are asked afresh: a canvas switched off or re-sorted moves no version.
    ScratchList<Canvas*> roots;
    LiveRoots(roots.get());
    if (!cache.BuiltFrom(roots.get())) {
        cache.Rebuild(roots.get());
    }
    cache.heldAt_ = HierarchyVersion();
    return cache;
}

UiTreeCache::KeptRects::KeptRects() : outer_(Instance().rectEpoch_ == 0) {
    UiTreeCache& cache = Instance();
    cache.rectEpoch_ = ++cache.lastRectEpoch_;
    cache.rectShape_ = HierarchyVersion();
}

UiTreeCache::KeptRects::~KeptRects() {
    UiTreeCache& cache = Instance();
    // An outer pass goes on with rectangles the nested one may have moved.
    cache.rectEpoch_ = outer_ ? 0 : ++cache.lastRectEpoch_;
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
    ++stamp_;
    rootCanvases_.assign(roots.begin(), roots.end());
    rootTrees_.clear();
    for (Canvas* canvas : rootCanvases_) {
        rootTrees_.push_back(TreeVersion(canvas->gameObject()));
    }
    roots_.clear();
    elements_.clear();
    fitters_.clear();
    hooks_.clear();
    graphics_.clear();
    behaviours_.clear();
    for (Canvas* canvas : rootCanvases_) {
        Root root{.canvas = canvas};
        root.elementsBegin = static_cast<std::uint32_t>(elements_.size());
        root.fittersBegin = static_cast<std::uint32_t>(fitters_.size());
        root.hooksBegin = static_cast<std::uint32_t>(hooks_.size());
        Walk(canvas->gameObject(), -1, 0, nullptr, true);
        root.elementsEnd = static_cast<std::uint32_t>(elements_.size());
        root.fittersEnd = static_cast<std::uint32_t>(fitters_.size());
        root.hooksEnd = static_cast<std::uint32_t>(hooks_.size());
        roots_.push_back(root);
    }
    IndexElements();
}

void UiTreeCache::IndexElements() {
    byObject_.clear();
    for (std::uint32_t i = 0; i < elements_.size(); ++i) {
        byObject_.emplace_back(elements_[i].object, i);
        elements_[i].rect->elementStamp_ = stamp_;
        elements_[i].rect->elementIndex_ = i;
    }
    std::sort(byObject_.begin(), byObject_.end(), [](const auto& a, const auto& b) {
        return std::less<const GameObject*>()(a.first, b.first);
    });
}

const UiTreeCache::Element* UiTreeCache::ElementOf(const RectTransform& rect) const {
    if (rect.elementStamp_ == stamp_ && rect.elementIndex_ < elements_.size() &&
        elements_[rect.elementIndex_].rect == &rect) {
        return Holds() ? &elements_[rect.elementIndex_] : nullptr;
    }
    return ElementOf(rect.gameObject());
}

const UiTreeCache::Element* UiTreeCache::ElementOf(const GameObject& object) const {
    if (!Holds()) {
        return nullptr;
    }
    const auto at = std::lower_bound(
        byObject_.begin(), byObject_.end(), &object,
        [](const std::pair<const GameObject*, std::uint32_t>& entry, const GameObject* key) {
            return std::less<const GameObject*>()(entry.first, key);
        });
    if (at == byObject_.end() || at->first != &object) {
        return nullptr;
    }
    return &elements_[at->second];
}

// One walk over a root's active objects fills all three lists: the draw order (an element,
// then its active children in sibling order; an object without a rectangle is not part of the
// interface, and neither are its children), the layout hooks (parents first, so a child is
// placed inside its parent's final rectangle) and the fitters (children first, so a parent fits
// around children that already have their size). Hooks and fitters are found below objects
// that are not part of the interface too.
void UiTreeCache::Walk(GameObject& object, int parent, int depth, GameObject* layerKey,
                       bool inInterface) {
    const std::vector<Component*> components = object.AllComponents();
    for (Component* component : components) {
        if (KindsOf(*component).behaviour) {
            hooks_.push_back({&object, As<UiBehaviour>(component)});
        }
    }
    int index = -1;
    if (inInterface) {
        Element element{
            .object = &object,
            .parent = parent,
            .layerKey = depth <= kLayerDepth ? &object : layerKey,
        };
        // The first of each kind, as GetComponent finds it; every graphic and behaviour in
        // order.
        element.graphicsBegin = static_cast<std::uint32_t>(graphics_.size());
        element.behavioursBegin = static_cast<std::uint32_t>(behaviours_.size());
        for (Component* component : components) {
            const Kinds& kinds = KindsOf(*component);
            const auto keepFirst = [component]<class T>(bool isOne, T*& slot) {
                if (isOne && slot == nullptr) {
                    slot = As<T>(component);
                }
            };
            keepFirst(kinds.rect, element.rect);
            keepFirst(kinds.canvas, element.canvas);
            keepFirst(kinds.group, element.group);
            keepFirst(kinds.raycaster, element.raycaster);
            keepFirst(kinds.layoutElement, element.layoutElement);
            keepFirst(kinds.layoutGroup, element.layoutGroup);
            if (kinds.graphic) {
                graphics_.push_back(As<Graphic>(component));
            }
            if (kinds.behaviour) {
                behaviours_.push_back(As<UiBehaviour>(component));
            }
        }
        if (element.rect != nullptr) {
            element.graphicsEnd = static_cast<std::uint32_t>(graphics_.size());
            element.behavioursEnd = static_cast<std::uint32_t>(behaviours_.size());
            index = static_cast<int>(elements_.size());
            layerKey = element.layerKey;
            elements_.push_back(element);
        } else {
            graphics_.resize(element.graphicsBegin);
            behaviours_.resize(element.behavioursBegin);
        }
    }
    for (Transform* child : object.transform().children()) {
        if (child->gameObject().activeInHierarchy()) {
            Walk(child->gameObject(), index, depth + 1, layerKey, index >= 0);
        }
    }
    if (index >= 0) {
        elements_[static_cast<std::size_t>(index)].subtreeEnd =
            static_cast<std::uint32_t>(elements_.size());
    }
    for (Component* component : components) {
        if (KindsOf(*component).fitter) {
            fitters_.push_back({&object, As<ContentSizeFitter>(component)});
        }
    }
}

}  // namespace platform::ui_detail
