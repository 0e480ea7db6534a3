/*
 * Fills the scene with a backdrop and one hint line, then waits in `Update` for a tap, Space, Up
 * or the autoplay bot and loads the game scene. The builder adds the component last; from then on
 * `leaving_` and `shownFor_` carry the state between frames.
 */
#include "scenes/tutorial_stand_in.h"

#include "core/scene_loader.h"
#include "core/scene_name.h"
#include "platform/input.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "player/autoplay.h"
#include "scenes/scene_backdrop.h"

namespace scenes {

void TutorialStandIn::Update() {
    using platform::Input;
    using platform::Key;
    // Once the load is requested, later frames and taps do nothing, so it is not requested twice.
    if (leaving_)
        return;
    // Unscaled time keeps the bot's wait running even at a time scale of 0.
    shownFor_ += platform::Time::unscaledDeltaTime();
    const bool botTaps = player::AutoplayEnabled() && shownFor_ >= autoplayDelay;
    if (botTaps || Input::PointerPressed() || Input::KeyPressed(Key::Space) ||
        Input::KeyPressed(Key::Up)) {
        leaving_ = true;
        core::SceneLoader::Load(core::SceneName::Game);
    }
}

void BuildTutorialStandIn() {
    BuildSceneBackdrop("Tutorial", platform::Color{0.16f, 0.34f, 0.22f, 1.0f});

    platform::GameObject& canvasObject = platform::GameObject::Create("Hint Canvas");
    canvasObject.AddComponent<platform::Canvas>();
    platform::GameObject& hint = platform::GameObject::Create("Hint", &canvasObject.transform());
    auto& rect = hint.AddComponent<platform::RectTransform>();
    rect.SetAnchors({0.0f, 0.35f}, {1.0f, 0.35f});
    rect.SetSizeDelta({0.0f, 120.0f});
    auto& text = hint.AddComponent<platform::Text>();
    text.SetText("Tap to start the run");
    text.fontSize = 45.0f;
    text.horizontalAlign = platform::HorizontalAlign::Center;
    text.verticalAlign = platform::VerticalAlign::Middle;
    text.SetColor(platform::Color{0.96f, 0.93f, 0.82f, 1.0f});

    platform::GameObject::Create("Tutorial Stand-in").AddComponent<TutorialStandIn>();
}

}  // namespace scenes
