/*
 * Sets up a bare scene: a tagged camera that clears to one colour, and a canvas with a single
 * centred line of text. The objects stay in the scene, and no reference to them is returned.
 */
#include "scenes/scene_backdrop.h"

#include <string>

#include "platform/cameras.h"
#include "platform/objects.h"
#include "platform/ui.h"

namespace scenes {

void BuildSceneBackdrop(std::string_view title, platform::Color background) {
    platform::GameObject& cameraObject = platform::GameObject::Create("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.AddComponent<platform::Camera>().SetBackgroundColor(background);

    platform::GameObject& canvasObject = platform::GameObject::Create("Canvas");
    canvasObject.AddComponent<platform::Canvas>();
    platform::GameObject& titleObject =
        platform::GameObject::Create("Title", &canvasObject.transform());
    auto& rect = titleObject.AddComponent<platform::RectTransform>();
    // Anchors from 0 to 1 take the width from the canvas, so the zero width below adds nothing;
    // the height is a fixed 240.
    rect.SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
    rect.SetSizeDelta({0.0f, 240.0f});
    auto& text = titleObject.AddComponent<platform::Text>();
    text.SetText(std::string(title));
    text.fontSize = 150.0f;
    text.horizontalAlign = platform::HorizontalAlign::Center;
    text.verticalAlign = platform::VerticalAlign::Middle;
    text.SetColor(platform::Color{0.96f, 0.93f, 0.82f, 1.0f});
}

}  // namespace scenes
