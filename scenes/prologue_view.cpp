/*
 * Lays out a story card and a Confirm button on a canvas of their own, then switches that content
 * off. The manager lives on a separate object and receives handles to the content and the button,
 * so it stays active while the content is hidden.
 */
#include "scenes/prologue_view.h"

#include "ui/menu_art.h"

namespace scenes {

using platform::RectTransform;
using ui::MenuArt;

namespace {

// The prologue's story, one short paragraph a card line, in the pixel font.
constexpr const char* kStory[] = {
    "THE OLD TILE ROAD",
    "RUNS UNDER JUNGLE, DUNE,",
    "CAVE AND MAGMA.",
    "",
    "THE TROLL WHO GUARDS IT",
    "WAKES WHEN YOU STEP ON.",
    "",
    "GUARD, STRIKE AND JUMP:",
    "RUN AS FAR AS YOU CAN.",
};

}  // namespace

onboarding::PrologueManager& BuildPrologue() {
    platform::GameObject& canvasObject = platform::GameObject::Create("Prologue Canvas");
    canvasObject.AddComponent<platform::Canvas>().SetSortingOrder(10);
    RectTransform& canvasRect = platform::EnsureRectTransform(canvasObject);

    RectTransform& content = platform::CreateUiObject("Prologue", &canvasRect);
    content.Stretch();
    MenuArt::Fill(content, "ink");

    RectTransform& card = MenuArt::Frame(content, "Card", {0.0f, 120.0f}, {960.0f, 1260.0f});
    RectTransform& title = MenuArt::Box(card, "Title", {0.0f, 520.0f}, {900.0f, 120.0f});
    MenuArt::Label(title, "TILERUN", MenuArt::kLarge, platform::HorizontalAlign::Center, "glow");
    MenuArt::Icon(card, "Hero", "hero", {0.0f, 300.0f}, 5);
    // The nine story entries step down 60 units at a time, from y = 130 to 130 - 8 * 60 = -350; an
    // empty string still takes a row, which makes the gap between paragraphs.
    float y = 130.0f;
    for (const char* line : kStory) {
        RectTransform& row = MenuArt::Box(card, "Line", {0.0f, y}, {900.0f, 60.0f});
        MenuArt::Label(row, line, MenuArt::kSmall);
        y -= 60.0f;
    }

    platform::Button& confirm =
        MenuArt::MakeButton(content, "Confirm", "CONTINUE", {0.0f, -720.0f}, {600.0f, 180.0f});
    // The content is deactivated once its children exist; the canvas around it stays active.
    content.gameObject().SetActive(false);

    auto& manager = platform::GameObject::Create("Prologue Manager")
                        .AddComponent<onboarding::PrologueManager>();
    manager.prologueContent = platform::Handle<platform::GameObject>(&content.gameObject());
    manager.confirmButton = platform::Handle<platform::Button>(&confirm);
    return manager;
}

}  // namespace scenes
