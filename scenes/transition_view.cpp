/*
 * Builds the transition overlay and moves it from frame to frame. The controller holds the slide
 * values, and the view copies them onto the panel and the logo without computing any motion of its
 * own. The view looks the controller up on its own object, so the builder puts both on the same
 * root.
 */
#include "scenes/transition_view.h"

#include "core/transition_controller.h"

#include "platform/ui.h"

namespace scenes {

// The logo rests 1200 units below the middle, rides up to the middle with the panel and
// drops away again as the panel leaves.
constexpr float kLogoRest = -1200.0f;

// Does nothing without a controller, and skips a panel or logo that is gone.
void TransitionView::LateUpdate() {
    auto* controller = GetComponent<core::TransitionController>();
    if (controller == nullptr) {
        return;
    }
    if (platform::GameObject* object = panel.Get()) {
        if (auto* rect = object->GetComponent<platform::RectTransform>()) {
            rect->SetAnchoredPosition({0.0f, controller->panelY()});
        }
    }
    if (platform::GameObject* object = logo.Get()) {
        if (auto* rect = object->GetComponent<platform::RectTransform>()) {
            // The controller's value counts up from the resting place: at 1200 the logo is in the
            // middle, since -1200 + 1200 is 0.
            rect->SetAnchoredPosition({0.0f, kLogoRest + controller->logoY()});
        }
        if (auto* graphic = object->GetComponent<platform::Graphic>()) {
            graphic->SetAlpha(controller->logoAlpha());
        }
    }
}

void BuildTransitionOverlay(platform::GameObject& root) {
    auto& controller = root.AddComponent<core::TransitionController>();
    auto& view = root.AddComponent<TransitionView>();
    auto& canvas = root.AddComponent<platform::Canvas>();
    // A high order, to draw over the canvases of the scene being covered.
    canvas.SetSortingOrder(1000);

    platform::GameObject& panel = platform::GameObject::Create("Panel", &root.transform());
    auto& panelRect = panel.AddComponent<platform::RectTransform>();
    panelRect.Stretch();
    auto& panelImage = panel.AddComponent<platform::Image>();
    panelImage.SetColor(platform::Color{0.09f, 0.08f, 0.14f, 1.0f});
    // Set before the offset below reads it: -(1920 + 500) starts the panel at -2420.
    controller.panelHeight = 1920.0f;
    // Out of view until the first slide moves it.
    panelRect.SetAnchoredPosition({0.0f, -(controller.panelHeight + 500.0f)});

    platform::GameObject& logo = platform::GameObject::Create("Logo", &root.transform());
    auto& logoRect = logo.AddComponent<platform::RectTransform>();
    logoRect.SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
    logoRect.SetSizeDelta({0.0f, 200.0f});
    logoRect.SetAnchoredPosition({0.0f, kLogoRest});
    auto& logoText = logo.AddComponent<platform::Text>();
    logoText.SetText("TILERUN");
    logoText.fontSize = 120.0f;
    logoText.horizontalAlign = platform::HorizontalAlign::Center;
    logoText.verticalAlign = platform::VerticalAlign::Middle;
    logoText.SetColor(platform::Color{1.0f, 0.78f, 0.25f, 1.0f});

    view.panel = panel.handle();
    view.logo = logo.handle();
}

}  // namespace scenes
