/*
 * Draws one heart by enabling or disabling two child images. The enabled flag of the "Life" image
 * is the only record that the heart is filled. A child that was not found leaves an empty handle:
 * setters then skip it, and getters report false or 0.
 */
#include "ui/health_heart.h"

#include <algorithm>

namespace ui {
namespace {

platform::Handle<platform::Image> ChildImage(platform::Transform& at, std::string_view name) {
    // Searches direct children only, and the first one with the name decides, even if it has no
    // image.
    for (platform::Transform* child : at.children()) {
        if (child->gameObject().name() == name) {
            return platform::Handle<platform::Image>(
                child->gameObject().GetComponent<platform::Image>());
        }
    }
    return {};
}

}  // namespace

void HealthHeart::Awake() {
    life_ = ChildImage(transform(), "Life");
    bubble_ = ChildImage(transform(), "Bubble");
}

void HealthHeart::Show() {
    if (platform::Image* life = life_.Get()) {
        life->SetEnabled(true);
    }
    // `Show` and `Hide` both end with the bubble off, so the gauge has to be enabled again after
    // each state change.
    SetBubbleState(false);
}

void HealthHeart::Hide() {
    if (platform::Image* life = life_.Get()) {
        life->SetEnabled(false);
    }
    SetBubbleState(false);
}

void HealthHeart::SetBubbleState(bool isActive) {
    if (platform::Image* bubble = bubble_.Get()) {
        bubble->SetEnabled(isActive);
    }
}

void HealthHeart::SetBubbleFill(float fillAmount) {
    if (platform::Image* bubble = bubble_.Get()) {
        bubble->SetFillAmount(std::clamp(fillAmount, 0.0f, 1.0f));
    }
}

bool HealthHeart::IsActive() const {
    const platform::Image* life = life_.Get();
    return life != nullptr && life->enabled();
}

bool HealthHeart::IsBubbleShown() const {
    const platform::Image* bubble = bubble_.Get();
    return bubble != nullptr && bubble->enabled();
}

float HealthHeart::BubbleFill() const {
    const platform::Image* bubble = bubble_.Get();
    return bubble != nullptr ? bubble->fillAmount() : 0.0f;
}

}  // namespace ui
