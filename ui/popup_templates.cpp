/*
 * Builds the object trees of the dialog and purchase popups in code, and the canvas they appear
 * on. Each builder adds its popup component to the root and lets `BuildCommon` create the shared
 * parts and fill in the popup's handles; the purchase builder then makes room for a currency icon.
 * Registration must come before the first popup is asked for, since the factory finds its
 * templates by name.
 */
#include <string>

#include "platform/sprites.h"
#include "ui/menu_art.h"
#include "ui/popup_factory.h"

namespace ui {
namespace {

using platform::RectTransform;
using platform::Vec2;

// The container's width of 900 less its padding of 60 on either side.
constexpr float kContentWidth = 780.0f;

platform::Text& AddText(RectTransform& parent, std::string name, float size, float height,
                        std::string_view colour) {
    RectTransform& rect = MenuArt::Box(parent, std::move(name), {}, {kContentWidth, height});
    platform::Text& text =
        MenuArt::Label(rect, "", size, platform::HorizontalAlign::Center, colour);
    // Long texts break into lines within the content width instead of running out of the frame.
    text.wrap = true;
    return text;
}

// The parts every popup shares: a dimmed screen that swallows taps, and a framed container
// whose column of texts and buttons shrinks around what is shown.
void BuildCommon(platform::GameObject& root, Popup& popup) {
    RectTransform& rootRect = platform::EnsureRectTransform(root);
    rootRect.Stretch();
    root.AddComponent<platform::CanvasGroup>();

    // Created before the container, so it lies behind it. It is outside `containerTransform`, so
    // it fades with the popup but is not scaled.
    RectTransform& dim = platform::CreateUiObject("Dim", &rootRect);
    dim.Stretch();
    MenuArt::Fill(dim, "ink").SetAlpha(0.75f);

    RectTransform& container = MenuArt::Frame(rootRect, "Container", {}, {900.0f, 600.0f});
    auto& column = container.gameObject().AddComponent<platform::VerticalLayoutGroup>();
    column.padding = {.left = 60, .right = 60, .top = 60, .bottom = 60};
    column.spacing = 30.0f;
    column.childAlignment = platform::TextAnchor::UpperCenter;
    // The container's height of 600 is only a start: the fitter replaces it with what the column
    // needs. The width stays 900, as only the vertical fit is set.
    auto& fitter = container.gameObject().AddComponent<platform::ContentSizeFitter>();
    fitter.verticalFit = platform::ContentSizeFitter::FitMode::PreferredSize;
    popup.containerTransform = platform::Handle<RectTransform>(&container);

    RectTransform& picture = MenuArt::Box(container, "TopImage", {}, {240.0f, 240.0f});
    auto& image = picture.gameObject().AddComponent<platform::Image>();
    // A picture that is not square keeps its proportions inside the 240 by 240 box.
    image.preserveAspect = true;
    image.SetRaycastTarget(false);
    popup.topImage = platform::Handle<platform::Image>(&image);

    popup.titleText = platform::Handle<platform::Text>(
        &AddText(container, "Title", MenuArt::kMedium, 80.0f, "glow"));
    popup.subtitleText = platform::Handle<platform::Text>(
        &AddText(container, "Subtitle", MenuArt::kSmall, 60.0f, "mist"));
    popup.descriptionText = platform::Handle<platform::Text>(
        &AddText(container, "Description", MenuArt::kSmall, 180.0f, "paper"));

    // Two buttons of 330 and the gap of 45 take 705 of the 780 units. With the secondary button
    // hidden, the centred row puts the primary one in the middle.
    RectTransform& row = MenuArt::Box(container, "Buttons", {}, {kContentWidth, 150.0f});
    auto& rowLayout = row.gameObject().AddComponent<platform::HorizontalLayoutGroup>();
    rowLayout.spacing = 45.0f;
    rowLayout.childAlignment = platform::TextAnchor::MiddleCenter;
    // Created first, so it stands to the left of the primary button.
    platform::Button& secondary =
        MenuArt::MakeButton(row, "SecondaryButton", "", {}, {330.0f, 150.0f}, "slate", "cave_deep");
    platform::Button& primary =
        MenuArt::MakeButton(row, "PrimaryButton", "", {}, {330.0f, 150.0f}, "leaf", "jungle_deep");
    popup.secondaryButton = platform::Handle<platform::Button>(&secondary);
    // Relies on `MenuArt::MakeButton` giving the button a text child named "Label"; the result is
    // used without a check.
    popup.secondaryButtonText = platform::Handle<platform::Text>(
        secondary.gameObject().transform().Find("Label")->GetComponent<platform::Text>());
    popup.primaryButton = platform::Handle<platform::Button>(&primary);
    popup.primaryButtonText = platform::Handle<platform::Text>(
        primary.gameObject().transform().Find("Label")->GetComponent<platform::Text>());
}

// The component belongs on the root itself, because `PopupFactory::Create` looks for it there.
void BuildDialog(platform::GameObject& root) {
    BuildCommon(root, root.AddComponent<DialogPopup>());
}

void BuildPurchase(platform::GameObject& root) {
    auto& popup = root.AddComponent<PurchasePopup>();
    BuildCommon(root, popup);
    // The price's currency sits at the left of the primary button, the label beside it.
    platform::Button* primary = popup.primaryButton.Get();
    auto& buttonRect = *primary->GetComponent<RectTransform>();
    // The wider button still fits the row: 330 + 45 + 390 = 765 of 780.
    buttonRect.SetSizeDelta({390.0f, 150.0f});
    // "icon_coin" is only the template's picture; `ConfigurePurchase` replaces it with the
    // caller's sprite.
    platform::Image& icon =
        MenuArt::Icon(buttonRect, "CurrencyIcon", "icon_coin", {-120.0f, 3.0f}, 2);
    popup.currencyIcon = platform::Handle<platform::Image>(&icon);
    if (auto* label = primary->gameObject().transform().Find("Label")) {
        // The inset of 120 keeps the label clear of the icon.
        label->GetComponent<RectTransform>()->Stretch(120.0f, MenuArt::Px(2), 0.0f, 0.0f);
    }
}

}  // namespace

PopupFactory& BuildPopupLayer() {
    RectTransform& rect = platform::CreateUiObject("Popup Canvas", nullptr);
    auto& canvas = rect.gameObject().AddComponent<platform::Canvas>();
    // Above every page, panel and HUD of the scene.
    canvas.SetSortingOrder(100);
    auto& factory = rect.gameObject().AddComponent<PopupFactory>();
    factory.canvasTransform = platform::Handle<RectTransform>(&rect);
    return factory;
}

// These names must match the factory's default template names.
void RegisterPopupTemplates() {
    platform::Templates::Register("DialogPopup", BuildDialog);
    platform::Templates::Register("PurchasePopup", BuildPurchase);
}

}  // namespace ui
