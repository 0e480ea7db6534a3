/*
 * Turns canvas units into screen pixels and keeps the list of enabled canvases. OnEnable and
 * OnDisable maintain that list, and RootCanvases filters and sorts it on request. RootSpace gives
 * a root's rectangle in its own units around the pivot, with the origin and scale that place it on
 * screen. World-space canvases take their scale from the main camera and fall back to the scaler
 * when there is none.
 */
#include "platform/ui_canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/cameras.h"

namespace platform {

namespace {
// Holds non-owning pointers; a canvas must leave in OnDisable or later walks would reach a dead
// object.
std::vector<Canvas*>& EnabledCanvases() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
std::uint64_t gEnableSerial = 0;
}  // namespace

float CanvasScaler::ScaleFactor(Vec2 screen) const {
    // A zero or negative size would break the divisions and logarithms below, so it gives a
    // neutral scale.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 ||
        screen.y <= 0) {
        return 1.0f;
    }
    // A reference grown to the screen's shape matches both ways at once: the width ratio.
    if (growWithTallScreens &&
        screen.y * referenceResolution.x > referenceResolution.y * screen.x) {
        return screen.x / referenceResolution.x;
    }
    const float logWidth = std::log2(screen.x / referenceResolution.x);
    const float logHeight = std::log2(screen.y / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Blending logarithms makes doubling and halving weigh equally. With a 1080 x 1920 reference,
    // a 2160 x 1920 screen and match 0.5, the logs are 1 and 0, giving 2^0.5, about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

float Canvas::scaleFactor() const {
    if (renderMode == RenderMode::WorldSpace) {
        if (const Camera* camera = Camera::main()) {
            const CameraView view = camera->view();
            // Pixels per world unit times the vertical scale; abs keeps a flipped canvas positive.
            return view.screenHeight / view.worldHeight() * std::abs(transform().lossyScale().y);
        }
    }
    return scaler.ScaleFactor(UiScreen::Size());
}

float Canvas::unitsToFramebufferPixels() const {
    // The framebuffer may be smaller than the screen: scale 1 with 360 framebuffer pixels across a
    // 1080 screen gives 1/3.
    return scaleFactor() * UiScreen::FramebufferSize().x / UiScreen::Size().x;
}

RectSpace Canvas::RootSpace() const {
    const RectTransform& rect = rectTransform();
    const Vec2 pivot = rect.pivot();
    RectSpace s;
    const Camera* camera = renderMode == RenderMode::WorldSpace ? Camera::main() : nullptr;
    if (camera != nullptr) {
        const CameraView view = camera->view();
        const float perUnit = view.screenHeight / view.worldHeight();
        const Vec2 scale = transform().lossyScale();
        const Vec2 size = rect.sizeDelta();
        s.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
        s.origin = view.WorldToScreenPoint(transform().position());
        s.scale = {perUnit * scale.x, perUnit * scale.y};
        return s;
    }
    // An overlay (or a world canvas without a camera to see it) covers the screen.
    const Vec2 screen = UiScreen::Size();
    const float k = scaler.ScaleFactor(screen);
    const Vec2 size{screen.x / k, screen.y / k};
    s.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    // The origin is the pivot in screen pixels. For a 2160 x 3840 screen at k = 2 and a centred
    // pivot, the rect starts at (-540, -960) units and the origin is (1080, 1920).
    s.origin = {pivot.x * screen.x, pivot.y * screen.y};
    s.scale = {k, k};
    return s;
}

RectTransform& Canvas::rectTransform() const {
    return EnsureRectTransform(gameObject());
}

bool Canvas::isRootCanvas() const {
    Transform* parent = transform().parent();
    // Only the direct parent is examined, so a canvas under a plain Transform still counts as a
    // root.
    return parent == nullptr || parent->gameObject().GetComponent<RectTransform>() == nullptr;
}

std::vector<Canvas*> Canvas::RootCanvases() {
    std::vector<Canvas*> roots;
    RootCanvases(roots);
    return roots;
}

void Canvas::RootCanvases(std::vector<Canvas*>& roots) {
    roots.clear();
    for (Canvas* c : EnabledCanvases()) {
        if (c->isRootCanvas()) {
            roots.push_back(c);
        }
    }
    // Enable serials are unique, so this order is total and a plain (non-allocating) sort keeps
    // it stable.
    std::sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder_ != b->sortingOrder_) {
            return a->sortingOrder_ < b->sortingOrder_;
        }
        return a->enableSerial_ < b->enableSerial_;
    });
}

void Canvas::Awake() {
    EnsureRectTransform(gameObject());
}

void Canvas::OnEnable() {
    // A fresh serial on each enable puts a re-enabled canvas after others of equal sortingOrder.
    enableSerial_ = ++gEnableSerial;
    EnabledCanvases().push_back(this);
}

void Canvas::OnDisable() {
    auto& list = EnabledCanvases();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void CanvasGroup::SetAlpha(float alpha) {
    alpha_ = std::clamp(alpha, 0.0f, 1.0f);
}

TweenTarget CanvasGroup::tweenTarget() const {
    // The predicate tests a handle, not the raw pointer, so it can be asked after the group is
    // gone.
    return {this, [h = Handle<CanvasGroup>(const_cast<CanvasGroup*>(this))] {
                return static_cast<bool>(h);
            }};
}

}  // namespace platform
