/*
 * Holds an on/off value and, if it belongs to an active group, settles that value with the group
 * before showing the mark and raising the event.
 */
#include "platform/ui_selectables.h"

namespace platform {

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
    if (isOn_ == on) {
        return;
    }
    const bool previous = isOn_;
    // Stored before the group is asked: AnyTogglesOn() has to see the new value, and the others,
    // when switched off in turn, must find this one on or the last of them would turn itself back
    // on.
    isOn_ = on;
    ToggleGroup* g = group_.Get();
    if (g != nullptr && g->isActiveAndEnabled()) {
        // In a group that must keep one on, the last toggle that is on stays on.
        if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
            isOn_ = true;
            g->NotifyToggleOn(*this, notify);
        }
    }
    if (Graphic* mark = graphic_.Get()) {
        mark->SetCrossFadeAlpha(isOn_ ? 1.0f : 0.0f);
    }
    // A switch-off that the group refused leaves the value as it was, so no event is raised.
    if (previous != isOn_ && notify) {
        onValueChanged.Invoke(isOn_);
    }
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.Get()) {
        old->Unregister(*this);
    }
    group_ = Handle(group);
    if (group != nullptr) {
        group->Register(*this);
        // Joining while on switches the other members off.
        if (isOn_ && group->isActiveAndEnabled()) {
            group->NotifyToggleOn(*this, true);
        }
    }
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) {
        SetIsOn(!isOn_);
    }
}

void Toggle::UiLayout() {
    Selectable::UiLayout();
    if (Graphic* mark = graphic_.Get()) {
        mark->SetCrossFadeAlpha(isOn_ ? 1.0f : 0.0f);
    }
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.Get()) {
        g->Unregister(*this);
    }
}

}  // namespace platform
