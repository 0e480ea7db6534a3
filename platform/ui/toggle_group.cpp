/*
 * Keeps handles to its member toggles and switches the others off when one turns on: a toggle
 * calls in from its own Set(), and the group calls Set() back on the rest.
 */
#include <algorithm>

#include "platform/ui_selectables.h"

namespace platform {

void ToggleGroup::Register(Toggle& toggle) {
    const Handle<Toggle> h(toggle);
    if (std::find(toggles_.begin(), toggles_.end(), h) == toggles_.end()) {
        toggles_.push_back(h);
    }
}

void ToggleGroup::Unregister(Toggle& toggle) {
    const Handle<Toggle> h(toggle);
    toggles_.erase(std::remove(toggles_.begin(), toggles_.end(), h), toggles_.end());
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    for (Toggle* other : toggles()) {
        if (other != &toggle) {
            other->Set(false, notify);
        }
    }
}

std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> result;
    // A handle that no longer resolves is left out of the result but stays in toggles_.
    for (const Handle<Toggle>& h : toggles_) {
        if (Toggle* t = h.Get()) {
            result.push_back(t);
        }
    }
    return result;
}

bool ToggleGroup::AnyTogglesOn() const {
    const std::vector<Toggle*> all = toggles();
    return std::any_of(all.begin(), all.end(), [](const Toggle* t) { return t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (Toggle* t : toggles()) {
        if (t->isOn()) {
            on.push_back(t);
        }
    }
    return on;
}

void ToggleGroup::SetAllTogglesOff() {
    const bool allowed = allowSwitchOff;
    // With switching off forbidden, the last toggle would turn itself back on, so the rule is
    // lifted for the loop and restored afterwards.
    allowSwitchOff = true;
    for (Toggle* t : toggles()) {
        t->SetIsOn(false);
    }
    allowSwitchOff = allowed;
}

}  // namespace platform
