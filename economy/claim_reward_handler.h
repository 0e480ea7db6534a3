#pragma once

#include <cstdint>

#include "platform/objects.h"
#include "platform/subscription.h"
#include "platform/ui.h"

namespace economy {

/// A gift panel: shown by scene actions, it pulses its shine and grants `coinQuantity` coins
/// once when tapped, then hides. Each show grants at most once, with or without a canvas
/// group to hide the panel.
class ClaimRewardHandler final : public platform::Component {
public:
    platform::Handle<platform::CanvasGroup> canvasGroup;
    platform::Handle<platform::RectTransform> shineRect;
    platform::Handle<platform::Button> touchableButton;
    std::int32_t coinQuantity = 40;

    void Start() override;
    void OnDestroy() override;

    void Show();
    /// The tap handler: the coins, saved at once, and the panel hides.
    void GrantReward();

    bool shown() const { return shown_; }

private:
    void SetVisible(bool visible);
    void StartShine();

    platform::Subscription tap_;
    bool shown_ = false;
};

}  // namespace economy
