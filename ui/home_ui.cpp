/*
 * Shows the saved figures on the home page, keeps them current from the event channels while
 * enabled, and starts a run when play is pressed. `Start` and the channel handlers write through
 * the same helper, which skips a counter that is not set. A press goes to the scene change first
 * and then to the analytics and the input locks.
 */
#include "ui/home_ui.h"

#include <algorithm>
#include <string>

#include "analytics/analytics_manager.h"
#include "core/events.h"
#include "core/game_manager.h"
#include "core/scene_loader.h"
#include "core/scene_name.h"
#include "core/transition_manager.h"
#include "platform/application.h"
#include "ui/ui_menu.h"

namespace ui {
namespace {

void Show(const platform::Handle<platform::Text>& text, std::int32_t value) {
    if (platform::Text* element = text.Get()) {
        element->SetText(std::to_string(value));
    }
}

}  // namespace

void HomeUI::Start() {
    // The saved values fill the counters before any channel has fired.
    const core::StoreData& data = core::GameManager::Data();
    Show(totalCoinsCounter, data.totalCoins);
    Show(totalGemsCounter, data.totalGems);
    Show(highScoreCounter, data.highScore);
    if (platform::Text* text = buildVersionText.Get()) {
        text->SetText("Build Version " + std::string(platform::Application::version()));
    }
    if (platform::Button* button = playButton.Get()) {
        button->onClick.AddListener([self = platform::Handle<HomeUI>(this)] {
            if (HomeUI* home = self.Get()) {
                home->OnClickPlay();
            }
        });
    }
    if (platform::Button* button = journeyButton.Get()) {
        // Evaluated once, at start; an onboarding step finished later does not change the button
        // by itself.
        button->gameObject().SetActive(JourneyShown());
    }
}

bool HomeUI::JourneyShown() const {
    // The emptiness test has to come first, because calling an unset `std::function` throws.
    return !journeyIntroduced || journeyIntroduced();
}

void HomeUI::OnEnable() {
    // Each subscription is kept in a member so that `OnDisable` can end it; a disabled page leaves
    // its counters as they are.
    onTotalCoins_ = core::Events::onTotalCoins.Subscribe(*this, &HomeUI::OnTotalCoins);
    onTotalGems_ = core::Events::onTotalGems.Subscribe(*this, &HomeUI::OnTotalGems);
    onHighScore_ = core::Events::onHighScore.Subscribe(*this, &HomeUI::OnHighScore);
}

void HomeUI::OnDisable() {
    onTotalCoins_.Reset();
    onTotalGems_.Reset();
    onHighScore_.Reset();
}

void HomeUI::OnTotalCoins(std::int32_t total) {
    Show(totalCoinsCounter, total);
}
void HomeUI::OnTotalGems(std::int32_t total) {
    Show(totalGemsCounter, total);
}
void HomeUI::OnHighScore(std::int32_t score) {
    Show(highScoreCounter, score);
}

void HomeUI::OnClickPlay() {
    if (playPressed_) {
        return;
    }
    // Set before the scene change is requested and never cleared, so one page instance starts at
    // most one.
    playPressed_ = true;
    if (core::TransitionManager* transitions = core::TransitionManager::Instance()) {
        transitions->TransitionToScene(core::SceneName::Game);
    } else {
        // Without a transition manager the scene is loaded directly, so play still works.
        core::SceneLoader::Load(core::SceneName::Game);
    }
    if (analytics::AnalyticsManager* analytics = analytics::AnalyticsManager::Existing()) {
        analytics->LogGameStatus("play");
    }
    if (platform::Button* button = playButton.Get()) {
        // Done separately from the menu's input, so the button is locked even when there is no
        // `UIMenu`.
        button->SetInteractable(false);
    }
    if (UIMenu* menu = UIMenu::Instance()) {
        menu->ToggleInteractions(false);
    }
}

}  // namespace ui
