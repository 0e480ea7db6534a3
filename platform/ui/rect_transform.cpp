/*
 * Resolves anchors, pivots, offsets and scales into rectangles in local, screen and framebuffer
 * coordinates, and converts points back. A rectangle is defined relative to its parent, so queries
 * climb through parentRect() to a root, which is a canvas or the screen. space() carries origin
 * and scale down that chain, while rect() needs sizes only and keeps its result for one epoch of
 * the UiTreeCache. Setters that write the geometry fields directly must therefore finish with
 * Changed(), which makes the cache forget kept rectangles.
 */
#include "platform/ui_rect_transform.h"

#include <algorithm>
#include <cmath>

#include "platform/application.h"
#include "platform/ui/ui_tree_cache.h"
#include "platform/ui_canvas.h"

namespace platform {

namespace {
// Shared by the conversions below, which divide by it; the starting value keeps them working
// before any size has been set.
Vec2 gFramebufferSize{360.0f, 640.0f};
}

Vec2 UiScreen::Size() {
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

Vec2 UiScreen::FramebufferSize() {
    return gFramebufferSize;
}

// Sizes below one pixel, and NaN, are ignored and the last good size stays, so the divisor never
// becomes zero.
void UiScreen::SetFramebufferSize(Vec2 size) {
    if (size.x >= 1 && size.y >= 1) {
        gFramebufferSize = size;
    }
}

// The framebuffer's y runs down and the screen's runs up, hence the flip. With a 360x640 screen
// and a 720x1280 framebuffer, (100, 200) becomes (50, 540), and ScreenToFramebuffer takes it back.
Vec2 UiScreen::FramebufferToScreen(Vec2 p) {
    const Vec2 screen = Size();
    const Vec2 fb = gFramebufferSize;
    return {p.x * screen.x / fb.x, screen.y - p.y * screen.y / fb.y};
}

Vec2 UiScreen::ScreenToFramebuffer(Vec2 p) {
    const Vec2 screen = Size();
    const Vec2 fb = gFramebufferSize;
    return {p.x * fb.x / screen.x, (screen.y - p.y) * fb.y / screen.y};
}

namespace {
// Whole pixels, kept in a range where sizes cannot overflow even when a runaway tween or a
// zero scale sends a rectangle to infinity (NaN lands on the low end).
int ToPixel(float v) {
    constexpr float kLimit = 1.0e6f;
    // Written as a negation so that NaN, which fails every comparison, enters this branch;
    // converting NaN to int is undefined.
    if (!(v > -kLimit)) {
        return static_cast<int>(-kLimit);
    }
    v = std::min(v, kLimit);
    // Halves away from zero, as lround, without a library call for every edge of every element
    // twice a frame. Within the limit both the truncation and the fraction are exact.
    const int whole = static_cast<int>(v);
    const float fraction = v - static_cast<float>(whole);
    // The cast truncates towards zero, so the fraction carries the sign: 2.5 gives 3, 2.4 gives 2
    // and -2.5 gives -3.
    return fraction >= 0.5f ? whole + 1 : fraction <= -0.5f ? whole - 1 : whole;
}
}  // namespace

RectInt UiScreen::ScreenRectToFramebuffer(Rect r) {
    return ScreenRectToFramebuffer(r, Size(), gFramebufferSize);
}

RectInt UiScreen::ScreenRectToFramebuffer(Rect r, Vec2 screen, Vec2 fb) {
    // As ScreenToFramebuffer, to the last rounding.
    const auto toFramebuffer = [&](Vec2 p) {
        return Vec2{p.x * fb.x / screen.x, (screen.y - p.y) * fb.y / screen.y};
    };
    const Vec2 a = toFramebuffer({r.x, r.y});
    const Vec2 b = toFramebuffer({r.x + r.width, r.y + r.height});
    const int x0 = ToPixel(std::min(a.x, b.x));
    const int x1 = ToPixel(std::max(a.x, b.x));
    // The flip turns the upper edge into the smaller y, so the corners have to be sorted again.
    const int y0 = ToPixel(std::min(a.y, b.y));
    const int y1 = ToPixel(std::max(a.y, b.y));
    return {x0, y0, x1 - x0, y1 - y0};
}

// An axis scaled to zero has no inverse; its coordinate is reported as 0 instead of dividing by
// zero.
Vec2 RectSpace::ToLocal(Vec2 world) const {
    return {scale.x != 0 ? (world.x - origin.x) / scale.x : 0.0f,
            scale.y != 0 ? (world.y - origin.y) / scale.y : 0.0f};
}

// A negative scale swaps the corners; taking the minimum and the absolute difference keeps width
// and height positive.
Rect RectSpace::WorldRect() const {
    const Vec2 a = ToWorld({rect.x, rect.y});
    const Vec2 b = ToWorld({rect.x + rect.width, rect.y + rect.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// The result is in the rectangle's own coordinates, with the pivot at zero. In a parent 400 wide,
// anchors 0 and 1 with a size delta of -20 and pivot 0.5 give width 380 starting at -190. The
// anchored position affects only pivotInParent, so moving a rectangle doesn't change the returned
// value.
Rect RectTransform::ComputeRect(Rect parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                                Vec2 anchoredPosition, Vec2 sizeDelta, Vec2* pivotInParent) {
    const Vec2 lo{parent.x + anchorMin.x * parent.width, parent.y + anchorMin.y * parent.height};
    const Vec2 hi{parent.x + anchorMax.x * parent.width, parent.y + anchorMax.y * parent.height};
    const Vec2 size{hi.x - lo.x + sizeDelta.x, hi.y - lo.y + sizeDelta.y};
    if (pivotInParent != nullptr) {
        *pivotInParent =
            Vec2{lo.x + (hi.x - lo.x) * pivot.x, lo.y + (hi.y - lo.y) * pivot.y} + anchoredPosition;
    }
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

// A null parent marks a root: its own canvas supplies the space if it has one, otherwise the
// screen stands in as the parent. With a parent given, a nested canvas is placed like any other
// rectangle.
RectSpace RectTransform::ChildSpace(const RectSpace* parent) const {
    if (parent == nullptr) {
        const ui_detail::UiTreeCache::Element* element =
            ui_detail::UiTreeCache::Instance().ElementOf(*this);
        if (Canvas* ownCanvas = element != nullptr ? element->canvas : GetComponent<Canvas>()) {
            return ownCanvas->RootSpace();
        }
    }
    RectSpace base;
    if (parent != nullptr) {
        base = *parent;
    } else {
        // Outside any canvas: the parent is the screen, one unit a pixel.
        const Vec2 screen = UiScreen::Size();
        base.rect = {0, 0, screen.x, screen.y};
    }
    Vec2 pivotInParent;
    RectSpace s;
    s.rect = ComputeRect(base.rect, anchorMin_, anchorMax_, pivot_, anchoredPosition_, sizeDelta_,
                         &pivotInParent);
    const Vec2 scale = localScale();
    // The origin is where the pivot lands in the world, so it goes through the parent's space
    // only. The rectangle's own scale acts around that point and multiplies down the tree: 2 above
    // and 0.5 here give 1.
    s.origin = base.ToWorld(pivotInParent);
    s.scale = {base.scale.x * scale.x, base.scale.y * scale.y};
    return s;
}

// Recomputed up to the root on each call, so the cost grows with depth; rect() is the cheaper
// choice when only the size is wanted.
RectSpace RectTransform::space() const {
    RectTransform* parent = parentRect();
    if (parent == nullptr) {
        return ChildSpace(nullptr);
    }
    const RectSpace parentSpace = parent->space();
    return ChildSpace(&parentSpace);
}

RectTransform* RectTransform::parentRect() const {
    // Layout hooks ask this all the way up the tree on every pass; the interface's cache knows.
    const ui_detail::UiTreeCache& cache = ui_detail::UiTreeCache::Instance();
    if (const ui_detail::UiTreeCache::Element* element = cache.ElementOf(*this)) {
        // A negative index means no parent within the cache, not necessarily none in the scene, so
        // the hierarchy is still consulted below.
        if (element->parent >= 0) {
            return cache.elements()[static_cast<std::size_t>(element->parent)].rect;
        }
    }
    // A canvas is a root too unless it sits inside another element's rectangle.
    Transform* p = transform().parent();
    // Looks at the direct parent only: a plain Transform in between ends the chain and makes this
    // rectangle a root.
    return p != nullptr ? p->gameObject().GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const {
    return GetComponentInParent<Canvas>(true);
}

// Has to follow a write to the geometry fields; otherwise rect() would go on returning the kept
// value, here and in descendants whose size derives from this one.
void RectTransform::Changed() {
    ++valuesVersion_;
    ui_detail::UiTreeCache::Instance().ForgetRects();
}

Rect RectTransform::rect() const {
    const std::uint64_t epoch = ui_detail::UiTreeCache::Instance().rectEpoch();
    // Epoch zero means nothing may be kept: the stored rectangle is neither read here nor written
    // below.
    if (epoch != 0 && keptAt_ == epoch) {
        return keptRect_;
    }
    // Layout groups ask every child's rectangle on every pass: only the rectangles up the tree
    // are needed, not the whole placement (the same rectangle space() has).
    RectTransform* parent = parentRect();
    const Rect r = parent == nullptr ? ChildSpace(nullptr).rect
                                     : ComputeRect(parent->rect(), anchorMin_, anchorMax_, pivot_,
                                                   anchoredPosition_, sizeDelta_, nullptr);
    if (epoch != 0) {
        keptRect_ = r;
        keptAt_ = epoch;
    }
    return r;
}

// The pivot's position in the parent's coordinates, derived on each call. For a root it is
// measured from the screen's bottom-left corner.
Vec2 RectTransform::localPosition() const {
    RectTransform* parent = parentRect();
    Rect parentRectValue;
    if (parent != nullptr) {
        parentRectValue = parent->rect();
    } else {
        const Vec2 screen = UiScreen::Size();
        parentRectValue = {0, 0, screen.x, screen.y};
    }
    Vec2 pivotInParent;
    ComputeRect(parentRectValue, anchorMin_, anchorMax_, pivot_, anchoredPosition_, sizeDelta_,
                &pivotInParent);
    return pivotInParent;
}

// The anchored position enters the local position as a plain sum, so both move by the same amount:
// from local 30 and anchored 10, a target of 50 sets anchored to 30.
void RectTransform::SetLocalPosition(Vec2 local) {
    SetAnchoredPosition(anchoredPosition_ + (local - localPosition()));
}

Vec2 RectTransform::localScale() const {
    return transform().localScale();
}
// Needs no Changed() call: ComputeRect takes no scale, and ChildSpace reads it anew each time.
void RectTransform::SetLocalScale(Vec2 scale) {
    transform().SetLocalScale(scale);
}

// Distance from the lower anchor corner to the rectangle's lower corner; offsetMax is the same for
// the upper corners.
Vec2 RectTransform::offsetMin() const {
    return anchoredPosition_ - Vec2{sizeDelta_.x * pivot_.x, sizeDelta_.y * pivot_.y};
}

Vec2 RectTransform::offsetMax() const {
    return anchoredPosition_ + Vec2{sizeDelta_.x * (1 - pivot_.x), sizeDelta_.y * (1 - pivot_.y)};
}

// Moves the lower corner and holds the upper one still. With size delta 100, pivot 0.5 and
// position 0 the offsets are -50 and 50; setting the minimum to -30 gives size delta 80 and
// position 10, and the maximum remains 50.
void RectTransform::SetOffsetMin(Vec2 v) {
    const Vec2 change = v - offsetMin();
    sizeDelta_ -= change;
    anchoredPosition_ += Vec2{change.x * (1 - pivot_.x), change.y * (1 - pivot_.y)};
    Changed();
}

// The mirror case: the lower corner holds still, so the position shifts by the pivot's share of
// the change.
void RectTransform::SetOffsetMax(Vec2 v) {
    const Vec2 change = v - offsetMax();
    sizeDelta_ += change;
    anchoredPosition_ += Vec2{change.x * pivot_.x, change.y * pivot_.y};
    Changed();
}

// Arguments are insets from the parent's edges. Right and top are negated because offsetMax grows
// outwards, so 10 on the left and right makes the rectangle 20 narrower than its parent.
void RectTransform::Stretch(float left, float bottom, float right, float top) {
    SetAnchors({0, 0}, {1, 1});
    SetOffsetMin({left, bottom});
    SetOffsetMax({-right, -top});
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    RectTransform* parent = parentRect();
    const Rect p =
        parent != nullptr ? parent->rect() : Rect{0, 0, UiScreen::Size().x, UiScreen::Size().y};
    Vec2 delta = sizeDelta_;
    if (axis == RectAxis::Horizontal) {
        // The anchors already contribute their span of the parent, so the delta holds only the
        // difference: 300 wanted in a parent of 400 with anchors 0 and 1 gives -100. The position
        // is untouched, so the rectangle grows around its pivot.
        delta.x = size - p.width * (anchorMax_.x - anchorMin_.x);
    } else {
        delta.y = size - p.height * (anchorMax_.y - anchorMin_.y);
    }
    // Fitters size their rectangle on every pass, mostly to the size it has.
    Set(sizeDelta_, delta);
}

// Collapses both anchors of one axis onto the edge and leaves the other axis alone. Right edge,
// inset 10, size 100 and pivot 0.5 put the pivot at -60, which is 60 inside the edge.
void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
    const bool horizontal = edge == RectEdge::Left || edge == RectEdge::Right;
    const bool far = edge == RectEdge::Right || edge == RectEdge::Top;
    const float anchor = far ? 1.0f : 0.0f;
    if (horizontal) {
        anchorMin_.x = anchorMax_.x = anchor;
        sizeDelta_.x = size;
        anchoredPosition_.x = far ? -inset - size * (1 - pivot_.x) : inset + size * pivot_.x;
    } else {
        anchorMin_.y = anchorMax_.y = anchor;
        sizeDelta_.y = size;
        anchoredPosition_.y = far ? -inset - size * (1 - pivot_.y) : inset + size * pivot_.y;
    }
    Changed();
}

// Order is bottom-left, top-left, top-right, bottom-right, and GetWorldCorners matches it index by
// index.
std::array<Vec2, 4> RectTransform::GetLocalCorners() const {
    const Rect r = rect();
    return {Vec2{r.x, r.y}, Vec2{r.x, r.y + r.height}, Vec2{r.x + r.width, r.y + r.height},
            Vec2{r.x + r.width, r.y}};
}

// Corners keep their index under a negative scale and so swap sides, whereas worldRect() sorts
// them.
std::array<Vec2, 4> RectTransform::GetWorldCorners() const {
    const RectSpace s = space();
    const Rect r = s.rect;
    return {s.ToWorld({r.x, r.y}), s.ToWorld({r.x, r.y + r.height}),
            s.ToWorld({r.x + r.width, r.y + r.height}), s.ToWorld({r.x + r.width, r.y})};
}

Rect RectTransform::worldRect() const {
    return space().WorldRect();
}

RectInt RectTransform::framebufferRect() const {
    return UiScreen::ScreenRectToFramebuffer(worldRect());
}

Vec2 RectTransform::TransformPoint(Vec2 local) const {
    return space().ToWorld(local);
}

Vec2 RectTransform::InverseTransformPoint(Vec2 world) const {
    return space().ToLocal(world);
}

bool RectTransform::ContainsScreenPoint(Vec2 p) const {
    return worldRect().Contains(p);
}

// Can be called repeatedly: a component is added only when the object has none.
RectTransform& EnsureRectTransform(GameObject& object) {
    if (RectTransform* existing = object.GetComponent<RectTransform>()) {
        return *existing;
    }
    return object.AddComponent<RectTransform>();
}

RectTransform& CreateUiObject(std::string name, RectTransform* parent) {
    GameObject& object =
        GameObject::Create(std::move(name), parent != nullptr ? &parent->transform() : nullptr);
    return object.AddComponent<RectTransform>();
}

}  // namespace platform
