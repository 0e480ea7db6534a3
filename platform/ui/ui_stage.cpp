#include "platform/ui_stage.h"

#include <algorithm>
#include <iterator>
#include <span>
#include <typeinfo>
#include <unordered_map>

#include "platform/input.h"
#include "platform/still_frame.h"
#include "platform/time.h"
#include "platform/ui/pointer_state.h"
#include "platform/ui/scratch_list.h"
#include "platform/ui/ui_layer.h"
#include "platform/ui/ui_tree.h"
#include "platform/ui_behaviour.h"
#include "platform/ui_event_system.h"
#include "platform/ui_graphics.h"
#include "platform/ui_selectables.h"

namespace platform {

namespace {

using ui_detail::Pointer;
using ui_detail::PointerState;
using ui_detail::ScratchList;

// The nearest object from `start` upwards with an enabled component taking `kind`.
GameObject* FindHandler(GameObject* start, std::uint32_t kind) {
    ScratchList<UiBehaviour*> behaviours;
    for (GameObject* at = start; at != nullptr;) {
        at->GetComponents(behaviours.get());
        for (UiBehaviour* b : behaviours.get()) {
            if (b->isActiveAndEnabled() && (b->HandledPointerEvents() & kind) != 0) {
                return at;
            }
        }
        Transform* parent = at->transform().parent();
        at = parent != nullptr ? &parent->gameObject() : nullptr;
    }
    return nullptr;
}

template <class Fn>
void Execute(GameObject* target, std::uint32_t kind, Fn&& fn) {
    if (target == nullptr) {
        return;
    }
    // Handles: a handler may destroy its own object or its siblings.
    ScratchList<UiBehaviour*> found;
    target->GetComponents(found.get());
    ScratchList<Handle<UiBehaviour>> handlers;
    for (UiBehaviour* b : found.get()) {
        handlers.get().emplace_back(b);
    }
    for (const Handle<UiBehaviour>& h : handlers.get()) {
        UiBehaviour* b = h.Get();
        if (b != nullptr && b->isActiveAndEnabled() && (b->HandledPointerEvents() & kind) != 0) {
            fn(*b);
        }
    }
}

void ChainOf(GameObject* hit, std::vector<Handle<GameObject>>& chain) {
    for (GameObject* at = hit; at != nullptr;) {
        chain.emplace_back(at);
        Transform* parent = at->transform().parent();
        at = parent != nullptr ? &parent->gameObject() : nullptr;
    }
}

void UpdateHover(PointerState& st, GameObject* hit, const PointerEventData& data) {
    ScratchList<Handle<GameObject>> nextList;
    ScratchList<Handle<GameObject>> previousList;
    std::vector<Handle<GameObject>>& next = nextList.get();
    std::vector<Handle<GameObject>>& previous = previousList.get();
    ChainOf(hit, next);
    previous.swap(st.hovered);
    st.hovered.assign(next.begin(), next.end());
    for (const Handle<GameObject>& old : previous) {
        if (std::find(next.begin(), next.end(), old) == next.end()) {
            Execute(old.Get(), kPointerExit, [&](UiBehaviour& b) { b.OnPointerExit(data); });
        }
    }
    // Enter from the outermost down, as the pointer crosses into them.
    for (auto it = next.rbegin(); it != next.rend(); ++it) {
        if (std::find(previous.begin(), previous.end(), *it) == previous.end()) {
            Execute(it->Get(), kPointerEnter, [&](UiBehaviour& b) { b.OnPointerEnter(data); });
        }
    }
}

void Press(PointerState& st, GameObject* hit, PointerEventData& data) {
    st.pressActive = true;
    st.pressPosition = data.position;
    st.eligibleForClick = true;
    st.dragging = false;
    data.pressPosition = data.position;
    data.eligibleForClick = true;
    UpdateHover(st, hit, data);

    // A press elsewhere than on the selected control clears the selection; a control that
    // takes the press selects itself.
    GameObject* selectable = hit != nullptr && hit->GetComponentInParent<Selectable>() != nullptr
                                 ? &hit->GetComponentInParent<Selectable>()->gameObject()
                                 : nullptr;
    if (selectable != EventSystem::currentSelectedGameObject()) {
        EventSystem::SetSelectedGameObject(nullptr);
    }

    GameObject* down = FindHandler(hit, kPointerDown);
    GameObject* click = FindHandler(hit, kPointerClick);
    GameObject* drag = FindHandler(hit, kDrag);
    st.downTarget = Handle(down);
    st.clickTarget = Handle(click);
    st.dragTarget = Handle(drag);
    data.pointerPress = click != nullptr ? click : down;
    Execute(down, kPointerDown, [&](UiBehaviour& b) { b.OnPointerDown(data); });
    Execute(st.dragTarget.Get(), kInitializePotentialDrag,
            [&](UiBehaviour& b) { b.OnInitializePotentialDrag(data); });
}

void Move(PointerState& st, GameObject* hit, PointerEventData& data) {
    UpdateHover(st, hit, data);
    GameObject* drag = st.dragTarget.Get();
    if (drag == nullptr) {
        return;
    }
    if (!st.dragging && Vec2::Distance(data.position, st.pressPosition) >= st.dragThreshold) {
        st.dragging = true;
        data.dragging = true;
        Execute(drag, kBeginDrag, [&](UiBehaviour& b) { b.OnBeginDrag(data); });
        // A drag taken by something else (a scroll view around a button) ends the press.
        if (st.clickTarget.Get() != drag) {
            st.eligibleForClick = false;
            data.eligibleForClick = false;
        }
        if (st.downTarget.Get() != drag) {
            Execute(st.downTarget.Get(), kPointerUp, [&](UiBehaviour& b) { b.OnPointerUp(data); });
            st.downTarget.Reset();
        }
    }
    if (st.dragging && (data.delta.x != 0 || data.delta.y != 0 || data.dragging)) {
        data.dragging = true;
        Execute(st.dragTarget.Get(), kDrag, [&](UiBehaviour& b) { b.OnDrag(data); });
    }
}

void Release(PointerState& st, GameObject* hit, PointerEventData& data) {
    data.dragging = st.dragging;
    data.eligibleForClick = st.eligibleForClick;
    data.pointerPress =
        st.clickTarget.Get() != nullptr ? st.clickTarget.Get() : st.downTarget.Get();
    Execute(st.downTarget.Get(), kPointerUp, [&](UiBehaviour& b) { b.OnPointerUp(data); });
    GameObject* click = st.clickTarget.Get();
    if (st.eligibleForClick && click != nullptr && FindHandler(hit, kPointerClick) == click) {
        Execute(click, kPointerClick, [&](UiBehaviour& b) { b.OnPointerClick(data); });
    }
    if (st.dragging) {
        Execute(st.dragTarget.Get(), kEndDrag, [&](UiBehaviour& b) { b.OnEndDrag(data); });
    }
    st.pressActive = false;
    st.dragging = false;
    st.eligibleForClick = false;
    st.downTarget.Reset();
    st.clickTarget.Reset();
    st.dragTarget.Reset();
    // Touch semantics: a lifted finger is over nothing.
    UpdateHover(st, nullptr, data);
}

// Draws the graphics of `nodes` into `target` within `limit` (or notes them in `record`);
// returns where it drew.
RectInt Paint(Framebuffer& target, std::span<const ui_detail::UiNode> nodes, std::uint64_t stamp,
              RectInt limit, ui_detail::BlendRecord* record) {
    UiPainter painter = record != nullptr ? UiPainter(target, *record) : UiPainter(target);
    painter.SetLimit(limit);
    ScratchList<Graphic*> graphics;
    for (const ui_detail::UiNode& node : nodes) {
        bool clipSet = false;
        for (Graphic* graphic : ui_detail::GraphicsOf(node, stamp, graphics.get())) {
            if (!graphic->enabled()) {
                continue;
            }
            if (!clipSet) {
                painter.SetClip(node.clipPixels);
                clipSet = true;
            }
            graphic->Draw(painter, node.context);
        }
    }
    return painter.touched();
}

// The state of everything the drawing pass below reads: the target's size, and each enabled
// graphic's type, clip, what it reads of its context and its own state. False when a graphic
// cannot tell its state.
bool WriteDrawState(std::span<const ui_detail::UiNode> nodes, std::uint64_t stamp,
                    const Framebuffer& target, UiDrawState& state) {
    state.Clear();
    state.Add(target.Width());
    state.Add(target.Height());
    ScratchList<Graphic*> graphics;
    for (const ui_detail::UiNode& node : nodes) {
        for (Graphic* graphic : ui_detail::GraphicsOf(node, stamp, graphics.get())) {
            if (!graphic->enabled()) {
                continue;
            }
            state.Add(&typeid(*graphic));
            const RectInt clip = node.clipPixels;
            state.Add(clip.x);
            state.Add(clip.y);
            state.Add(clip.width);
            state.Add(clip.height);
            graphic->WriteContextState(state, node.context);
            if (!graphic->WriteDrawState(state)) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

void UiStage::Layout() {
    ui_detail::LayoutAll();
}

GameObject* UiStage::Raycast(Vec2 screenPoint) {
    ui_detail::LayoutAll();
    ScratchList<ui_detail::UiNode> tree;
    std::vector<ui_detail::UiNode>& nodes = tree.get();
    const std::uint64_t stamp = ui_detail::BuildTree(nodes);
    const int hit = ui_detail::RaycastTree(nodes, stamp, screenPoint);
    return hit >= 0 ? nodes[hit].object : nullptr;
}

void UiStage::Update(float unscaledDeltaTime) {
    ui_detail::LayoutAll();
    ScratchList<ui_detail::UiNode> tree;
    std::vector<ui_detail::UiNode>& nodes = tree.get();
    const std::uint64_t stamp = ui_detail::BuildTree(nodes);
    PointerState& st = Pointer();

    const Vec2 position = UiScreen::FramebufferToScreen(Input::PointerPosition());
    const int hitIndex = ui_detail::RaycastTree(nodes, stamp, position);
    GameObject* hit = hitIndex >= 0 ? nodes[hitIndex].object : nullptr;
    st.over = Handle(hit);
    st.overUi = hit != nullptr;

    PointerEventData data;
    data.position = position;
    data.delta = st.haveLastPosition ? position - st.lastPosition : Vec2{};
    data.pressPosition = st.pressPosition;
    data.pointerCurrent = hit;
    data.dragging = st.dragging;
    data.eligibleForClick = st.eligibleForClick;

    if (Input::PointerPressed()) {
        // The pointer was lifted and put down again since the last frame: end the old press.
        if (st.pressActive) {
            Release(st, hit, data);
        }
        Press(st, hit, data);
    }
    if (st.pressActive) {
        Move(st, hit, data);
    }
    // Held at the end of the frame decides: a tap within one frame (down, up) ends here; an
    // up and down again within one frame was released above and stays pressed.
    if (st.pressActive && !Input::PointerHeld()) {
        Release(st, hit, data);
    }
    st.lastPosition = position;
    st.haveLastPosition = true;

    // Ticks may create or destroy elements; hold handles, not pointers.
    ScratchList<Handle<UiBehaviour>> tickingList;
    ScratchList<UiBehaviour*> behaviours;
    std::vector<Handle<UiBehaviour>>& ticking = tickingList.get();
    for (const ui_detail::UiNode& node : nodes) {
        for (UiBehaviour* b : ui_detail::BehavioursOf(node, stamp, behaviours.get())) {
            ticking.emplace_back(b);
        }
    }
    for (const Handle<UiBehaviour>& h : ticking) {
        if (UiBehaviour* b = h.Get(); b != nullptr && b->isActiveAndEnabled()) {
            b->UiTick(unscaledDeltaTime);
        }
    }
}

void UiStage::Draw(Framebuffer& target) {
    UiScreen::SetFramebufferSize(
        {static_cast<float>(target.Width()), static_cast<float>(target.Height())});
    ui_detail::LayoutAll();
    ScratchList<ui_detail::UiNode> tree;
    std::vector<ui_detail::UiNode>& nodes = tree.get();
    const std::uint64_t stamp = ui_detail::BuildTree(nodes, ui_detail::TreeFor::Drawing);
    // Each panel and widget near its canvas keeps its own layer, so an element that changes
    // every frame (a fading title, texts floating over the world) does not make the still ones
    // draw again.
    // A layer holds only pixels that come out the same over anything, so it may stand in for
    // its part of the interface at any depth of the stack.
    static std::unordered_map<const GameObject*, ui_detail::UiLayer> layers;
    static std::vector<const GameObject*> drawn;
    static std::vector<UiDrawState> states;
    static std::vector<char> described;
    static std::uint64_t lastStamp = 0;
    // Where each part starts, then what it would draw, before anything is drawn: when the world
    // was left as it was and every part would draw what it drew last frame, so would the frame.
    ScratchList<std::size_t> startList;
    std::vector<std::size_t>& starts = startList.get();
    for (std::size_t first = 0; first < nodes.size(); ++first) {
        if (first == 0 || nodes[first].layer != nodes[first - 1].layer) {
            starts.push_back(first);
        }
    }
    starts.push_back(nodes.size());
    const std::size_t parts = starts.size() - 1;
    const auto partAt = [&](std::size_t i) {
        return std::span<const ui_detail::UiNode>(nodes.data() + starts[i],
                                                  starts[i + 1] - starts[i]);
    };
    states.resize(std::max(states.size(), parts));
    described.assign(parts, 0);
    bool unchanged = StillFrame::WorldLeft(target) && stamp == lastStamp && drawn.size() == parts;
    for (std::size_t i = 0; i < parts; ++i) {
        const GameObject* key = partAt(i).front().layer;
        described[i] = WriteDrawState(partAt(i), stamp, target, states[i]) ? 1 : 0;
        if (unchanged) {
            const auto layer = layers.find(key);
            unchanged = drawn[i] == key && described[i] != 0 && layer != layers.end() &&
                        layer->second.Holds(states[i]);
        }
    }
    if (unchanged) {
        StillFrame::Finished(target, true);
        return;
    }
    StillFrame::PutBackWorld(target);
    lastStamp = stamp;
    drawn.clear();
    for (std::size_t i = 0; i < parts; ++i) {
        const std::span<const ui_detail::UiNode> part = partAt(i);
        const GameObject* key = part.front().layer;
        const auto paint = [&](Framebuffer& into, RectInt limit, ui_detail::BlendRecord* record) {
            return Paint(into, part, stamp, limit, record);
        };
        ui_detail::UiLayer& layer = layers[key];
        drawn.push_back(key);
        if (described[i] != 0) {
            layer.Draw(target, states[i], paint);
        } else {
            layer.Reset();
            paint(target, {0, 0, target.Width(), target.Height()}, nullptr);
        }
    }
    // Parts not drawn this time start afresh when they come back.
    for (auto it = layers.begin(); it != layers.end();) {
        it = std::find(drawn.begin(), drawn.end(), it->first) == drawn.end() ? layers.erase(it)
                                                                             : std::next(it);
    }
    StillFrame::Finished(target, false);
}

UiFrameStages::UiFrameStages(Framebuffer& target)
    : update_(FrameSlot::Input, [] { UiStage::Update(Time::unscaledDeltaTime()); }),
      draw_(FrameSlot::Render, [&target] { UiStage::Draw(target); }) {
    // The pointer is mapped through the framebuffer size before the first draw sets it.
    UiScreen::SetFramebufferSize(
        {static_cast<float>(target.Width()), static_cast<float>(target.Height())});
}

// A frame finished while these stages ran may not be left alone once they are gone.
UiFrameStages::~UiFrameStages() {
    StillFrame::Forget();
}

}  // namespace platform
