#include "ui/button_spam_guard.h"

namespace ui {

void ButtonSpamGuard::Start() {
    if (!button) {
        button = platform::Handle<platform::Button>(GetComponent<platform::Button>());
    }
    if (platform::Button* guarded = button.Get()) {
        listener_ = guarded->onClick.AddListener([this] { OnClick(); });
        listened_ = button;
    }
}

void ButtonSpamGuard::OnClick() {
    platform::Button* guarded = button.Get();
    if (guarded == nullptr || !gameObject().activeInHierarchy()) {
        return;
    }
    guarded->SetInteractable(false);
    guarding_ = true;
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
    if (platform::Button* guarded = listened_.Get()) {
        guarded->onClick.RemoveListener(listener_);
    }
}

}  // namespace ui
