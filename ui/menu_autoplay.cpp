#include "ui/menu_autoplay.h"

#include "platform/time.h"

namespace ui {

void MenuAutoplay::Update() {
    platform::Button* button = playButton.Get();
    const Page* home = homePage.Get();
    if (pressed_ || button == nullptr || home == nullptr || !home->IsVisible()) {
        shownFor_ = 0.0f;
        return;
    }
    shownFor_ += platform::Time::unscaledDeltaTime();
    if (shownFor_ >= delay && button->IsInteractable()) {
        pressed_ = true;
        button->Press();
    }
}

}  // namespace ui
