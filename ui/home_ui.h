#pragma once

#include <cstdint>
#include <functional>

#include "platform/objects.h"
#include "platform/subscription.h"
#include "platform/ui.h"

namespace ui {

/// The home page's figures and buttons: coin and gem balances, the high score, the build
/// version, the play button that starts a run, and the journey entry.
class HomeUI : public platform::Component {
public:
    platform::Handle<platform::Text> totalCoinsCounter;
    platform::Handle<platform::Text> totalGemsCounter;
    platform::Handle<platform::Text> highScoreCounter;
    platform::Handle<platform::Text> buildVersionText;
    platform::Handle<platform::Button> playButton;
    platform::Handle<platform::Button> journeyButton;
    /// Whether the guided onboarding has introduced the journey; the journey button shows only
    /// then. Unset, the button always shows.
    std::function<bool()> journeyIntroduced;

    /// Shows the saved figures and the version, binds the play button, shows or hides the
    /// journey entry.
    void Start() override;
    /// Follows the balance and high-score channels while enabled.
    void OnEnable() override;
    void OnDisable() override;

    /// Starts a run through the scene transition and switches the menu's input off, so that
    /// nothing else can be pressed during the change (a second press does nothing).
    void OnClickPlay();

    void OnTotalCoins(std::int32_t total);
    void OnTotalGems(std::int32_t total);
    void OnHighScore(std::int32_t score);

private:
    bool JourneyShown() const;

    platform::Subscription onTotalCoins_;
    platform::Subscription onTotalGems_;
    platform::Subscription onHighScore_;
    bool playPressed_ = false;
};

}  // namespace ui
