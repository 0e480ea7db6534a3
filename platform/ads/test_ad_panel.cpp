#include "platform/ads/test_ad_panel.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/ads.h"
#include "platform/sprite_assets.h"
#include "platform/time.h"

namespace platform {
namespace {

// Above the game's own interface and its popups.
constexpr int kSortingOrder = 30000;

Color Named(std::string_view name) {
    return Sprites::palette().Named(name);
}

RectTransform& Box(RectTransform& parent, std::string name, Vec2 position, Vec2 size) {
    RectTransform& rect = CreateUiObject(std::move(name), &parent);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

// Pointer input is off unless asked for, so decorative shapes do not take touches meant for a
// button or the backdrop.
Image& Fill(RectTransform& rect, std::string_view colour, bool takesPointer = false) {
    Image& image = rect.gameObject().AddComponent<Image>();
    image.SetColor(Named(colour));
    image.SetRaycastTarget(takesPointer);
    return image;
}

Text& Label(RectTransform& rect, std::string text, float size, std::string_view colour) {
    Text& label = rect.gameObject().AddComponent<Text>();
    label.SetText(std::move(text));
    label.fontSize = size;
    label.horizontalAlign = HorizontalAlign::Center;
    label.verticalAlign = VerticalAlign::Middle;
    label.SetColor(Named(colour));
    // Text can lie over a button, as the close caption does, and has to leave the touch to the
    // face beneath it.
    label.SetRaycastTarget(false);
    return label;
}

}  // namespace

TestAdPanel& TestAdPanel::Open(std::string_view adUnitId, float seconds) {
    BuildScope scope;
    GameObject& root = GameObject::Create(std::string(kObjectName));
    DontDestroyOnLoad(root);
    // The canvas has to be added before Build runs, because Build fetches it from this object and
    // parents the widgets to it.
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.SetSortingOrder(kSortingOrder);
    TestAdPanel& panel = root.AddComponent<TestAdPanel>();
    // A negative length counts as zero; the panel then opens already finished and the first
    // Refresh shows CLOSE.
    panel.remaining_ = std::max(0.0f, seconds);
    panel.Build(adUnitId);
    panel.Refresh();
    return panel;
}

void TestAdPanel::Build(std::string_view adUnitId) {
    RectTransform& screen = gameObject().GetComponent<Canvas>()->rectTransform();
    // The backdrop takes every touch: nothing of the game below can be pressed meanwhile.
    RectTransform& backdrop = CreateUiObject("Backdrop", &screen);
    backdrop.Stretch();
    Fill(backdrop, "ink", true);

    // Warning stripes above and below say at a glance that this is not a real advertisement.
    // They hold to the screen's top and bottom edges, whatever its height.
    for (float edge : {1.0f, 0.0f}) {
        RectTransform& band = CreateUiObject("Band", &screen);
        // The anchors span the full width at one edge, so a size delta of 0 by 60 gives a band as
        // wide as the screen and 60 high. For edge 1 the pivot is the band's top and -40 lowers it
        // from the screen's top; edge 0 mirrors this at the bottom.
        band.SetAnchors({0.0f, edge}, {1.0f, edge});
        band.SetPivot({0.5f, edge});
        band.SetSizeDelta({0.0f, 60.0f});
        band.SetAnchoredPosition({0.0f, edge > 0.5f ? -40.0f : 40.0f});
        Fill(band, "gold");
        // Stripe centres run from -480 to 480 in steps of 120; each is 60 wide, which leaves gaps
        // of 60 in the band's own colour.
        for (int i = 0; i < 9; ++i)
            Fill(Box(band, "Stripe", {-480.0f + 120.0f * i, 0}, {60, 60}), "ink");
    }

    RectTransform& title = Box(screen, "Title", {0, 700}, {1000, 200});
    Label(title, "LOCAL TEST\nADVERTISEMENT", 90, "gold");
    RectTransform& notice = Box(screen, "Notice", {0, 500}, {900, 140});
    Label(notice, "No advertisement network is used. This panel stands in for a rewarded video.",
          30, "mist");

    RectTransform& stage = Box(screen, "Stage", {0, 40}, {780, 620});
    Fill(stage, "cave_deep");
    RectTransform& inner = Box(stage, "Inner", {}, {740, 580});
    Fill(inner, "slate");
    RectTransform& count = Box(inner, "Countdown", {0, 60}, {700, 300});
    countdown_ = Label(count, "", 270, "paper");
    RectTransform& status = Box(inner, "Status", {0, -200}, {700, 120});
    status_ = Label(status, "", 30, "cream");

    RectTransform& bar = Box(screen, "Progress", {0, -330}, {780, 30});
    Fill(bar, "cave_deep");
    RectTransform& fill = CreateUiObject("Fill", &bar);
    // Anchored to the bar's left edge over its full height, with the pivot on the left, so a
    // larger width grows the fill to the right only.
    fill.SetAnchors({0, 0}, {0, 1});
    fill.SetPivot({0, 0.5f});
    fill.SetSizeDelta({0, 0});
    Fill(fill, "leaf");
    progress_ = fill;

    RectTransform& unit = Box(screen, "Unit", {0, -440}, {900, 60});
    Label(unit, "ad unit " + std::string(adUnitId), 30, "mist");

    RectTransform& close = Box(screen, std::string(kCloseButtonName), {0, -640}, {480, 150});
    closeFace_ = Fill(close, "crimson", true);
    Button& button = close.gameObject().AddComponent<Button>();
    button.onClick.AddListener([] { Advertisement::CloseShowingAd(); });
    RectTransform& caption = CreateUiObject("Label", &close);
    caption.Stretch();
    closeLabel_ = Label(caption, "", 60, "paper");
}

void TestAdPanel::Update() {
    // The frame that reaches zero still refreshes, which switches the panel to its finished look;
    // later frames have nothing to change.
    if (remaining_ > 0.0f) {
        remaining_ = std::max(0.0f, remaining_ - Time::unscaledDeltaTime());
        Refresh();
    }
}

void TestAdPanel::Refresh() {
    // The bar is measured against the configured show length, not the length given to Open. The
    // floor of 0.001 keeps the division below defined when that length is zero.
    const float total = std::max(0.001f, Advertisement::timing().adSeconds);
    // Rounding up shows 5 for 4.2 seconds and 1 for 0.3, so the count goes from 1 straight to OK.
    if (countdown_)
        countdown_->SetText(finished() ? "OK"
                                       : std::to_string(static_cast<int>(std::ceil(remaining_))));
    if (status_) {
        status_->SetText(finished()
                             ? "Reward earned. Close to collect it."
                             : "Watch to the end to earn the reward.\nClosing now skips it.");
    }
    if (closeLabel_)
        closeLabel_->SetText(finished() ? "CLOSE" : "SKIP");
    if (closeFace_)
        closeFace_->SetColor(Named(finished() ? "leaf" : "crimson"));
    if (progress_) {
        // With 2 of 5 seconds remaining, done is 0.6 and the fill is 468 wide; 780 matches the
        // bar's width in Build. The clamp keeps the bar empty when more time remains than the
        // total.
        const float done = std::clamp(1.0f - remaining_ / total, 0.0f, 1.0f);
        progress_->SetSizeDelta({780.0f * done, 0});
    }
}

}  // namespace platform
