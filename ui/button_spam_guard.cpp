/*
 * Switches a button off on each click and back on after a real-time delay. Start finds the button
 * and subscribes to it, OnClick starts the Guard routine, and guarding_ records that the button
 * still has to be given back, by Guard or by OnDisable, whichever comes first.
 */
#include "ui/button_spam_guard.h"

namespace ui {

void ButtonSpamGuard::Start() {
    if (!button) {
        button = platform::Handle<platform::Button>(GetComponent<platform::Button>());
    }
    if (platform::Button* guarded = button.Get()) {
        onClick_ = guarded->onClick.Subscribe([this] { OnClick(); });
    }
}

void ButtonSpamGuard::OnClick() {
    platform::Button* guarded = button.Get();
    // On an inactive object no routine could run to give the button back, so it is not switched
    // off at all.
    if (guarded == nullptr || !gameObject().activeInHierarchy()) {
        return;
    }
    guarded->SetInteractable(false);
    guarding_ = true;
    // An earlier wait still running would switch the button on before the newest delay is over.
    StopRoutine(running_);
    running_ = StartRoutine(Guard());
}

platform::Routine ButtonSpamGuard::Guard() {
    co_await platform::WaitForSecondsRealtime{delay};
    guarding_ = false;
    if (platform::Button* guarded = button.Get()) {
        guarded->SetInteractable(true);
    }
}

void ButtonSpamGuard::OnDisable() {
    // A deactivated object stops its routines: give the button back rather than leave it
    // dead for good.
    if (guarding_) {
        guarding_ = false;
        StopRoutine(running_);
        if (platform::Button* guarded = button.Get()) {
            guarded->SetInteractable(true);
        }
    }
    running_ = {};
}

void ButtonSpamGuard::OnDestroy() {
    onClick_.Reset();
}

}  // namespace ui
