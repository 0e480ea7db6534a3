/*
 * Wraps the engine's overlay of the same name and keeps no on/off state of its own: isOn, target
 * and hole all read the overlay. Create builds both components on one stretched object, FitTo aims
 * and enables the overlay, and SwitchOff clears its target and disables it. LateUpdate switches
 * off an overlay whose target has gone.
 */
#include "ui/cutout_mask.h"

#include "ui/menu_art.h"

namespace ui {

CutoutMask& CutoutMask::Create(platform::RectTransform& parent, std::string name) {
    platform::RectTransform& rect = platform::CreateUiObject(std::move(name), &parent);
    rect.Stretch();
    auto& overlay = rect.gameObject().AddComponent<platform::CutoutMask>();
    platform::Color shade = MenuArt::Colour("ink");
    shade.a = 0.75f;
    overlay.SetColor(shade);
    overlay.holePadding = kHolePadding;
    auto& mask = rect.gameObject().AddComponent<CutoutMask>();
    // The handle must be set before SwitchOff, which works through it and would otherwise leave
    // the new overlay as it was created.
    mask.overlay_ = platform::Handle<platform::CutoutMask>(&overlay);
    mask.SwitchOff();
    return mask;
}

CutoutMask& CutoutMask::CreateOnOwnCanvas(std::string name, int sortingOrder) {
    platform::RectTransform& root = platform::CreateUiObject(name + " Canvas", nullptr);
    root.gameObject().AddComponent<platform::Canvas>().SetSortingOrder(sortingOrder);
    // The name is moved only here, after the canvas name has been built from it.
    return Create(root, std::move(name));
}

void CutoutMask::FitTo(platform::RectTransform* target) {
    platform::CutoutMask* shown = overlay_.Get();
    if (shown == nullptr) {
        return;
    }
    if (target == nullptr) {
        SwitchOff();
        return;
    }
    // The target is set before enabling, so the overlay does not come on with the old hole or
    // none.
    shown->FitTo(target);
    // The engine overlay only takes the pointer while enabled, so switching it is the whole
    // on and off; the object stays active for this component.
    shown->SetEnabled(true);
}

// Changes only the drawing flag, so isOn and the target stay as they are.
void CutoutMask::SetImageDrawn(bool drawn) {
    if (platform::CutoutMask* shown = overlay_.Get()) {
        shown->drawOverlay = drawn;
    }
}

void CutoutMask::SwitchOff() {
    if (platform::CutoutMask* shown = overlay_.Get()) {
        shown->FitTo(nullptr);
        shown->SetEnabled(false);
    }
}

void CutoutMask::LateUpdate() {
    // The test of isOn keeps this from repeating the switch-off each frame, since an overlay that
    // is off has no target either.
    if (isOn() && target() == nullptr) {
        SwitchOff();
    }
}

bool CutoutMask::isOn() const {
    const platform::CutoutMask* shown = overlay_.Get();
    return shown != nullptr && shown->enabled();
}

bool CutoutMask::isImageDrawn() const {
    const platform::CutoutMask* shown = overlay_.Get();
    return shown != nullptr && shown->drawOverlay;
}

platform::RectTransform* CutoutMask::target() const {
    const platform::CutoutMask* shown = overlay_.Get();
    return shown != nullptr ? shown->target() : nullptr;
}

std::optional<platform::Rect> CutoutMask::hole() const {
    if (!isOn()) {
        return std::nullopt;
    }
    // No null check is needed: isOn has just found the overlay present.
    return overlay_.Get()->hole();
}

}  // namespace ui
