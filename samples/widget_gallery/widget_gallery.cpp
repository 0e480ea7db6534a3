/*
 * Builds one screen of interface widgets and a second canvas over it that plays a guided step in a
 * loop. Small helpers each create one kind of element under a given parent, and the builder calls
 * them roughly from the top of the screen to the bottom. After that the screen lives on its own,
 * through endless tweens, click and value listeners, and a routine. The listeners and the routine
 * reach their objects through handles, which they check before use.
 */
#include "samples/widget_gallery/widget_gallery.h"

#include <string>

#include "platform/objects.h"
#include "platform/routines.h"
#include "platform/scenes.h"
#include "platform/sprites.h"
#include "platform/tween.h"
#include "platform/ui.h"

namespace samples {
namespace {

using namespace platform;

constexpr Color kPanel{0.16f, 0.18f, 0.26f, 1.0f};
constexpr Color kAccent{0.95f, 0.62f, 0.18f, 1.0f};
constexpr Color kButton{0.27f, 0.47f, 0.80f, 1.0f};

RectTransform& Box(RectTransform& parent, std::string name, Vec2 at, Vec2 size) {
    RectTransform& rect = CreateUiObject(std::move(name), &parent);
    rect.SetAnchoredPosition(at);
    rect.SetSizeDelta(size);
    return rect;
}

// Adds a new Image on each call and does not look for an existing one, so call it once for a rect.
Image& Fill(RectTransform& rect, Color colour) {
    Image& image = rect.gameObject().AddComponent<Image>();
    image.SetColor(colour);
    return image;
}

Text& Label(RectTransform& parent, std::string text, float size = 30,
            HorizontalAlign align = HorizontalAlign::Center) {
    RectTransform& rect = CreateUiObject("Label", &parent);
    rect.Stretch(12, 0, 12, 0);
    Text& label = rect.gameObject().AddComponent<Text>();
    label.SetText(std::move(text));
    label.fontSize = size;
    label.horizontalAlign = align;
    label.verticalAlign = VerticalAlign::Middle;
    // Lets a tap on the text pass through to the button or tab underneath.
    label.SetRaycastTarget(false);
    return label;
}

Button& MakeButton(RectTransform& parent, std::string text) {
    // The text doubles as the object's name. It is copied here because the label below takes the
    // original by move.
    RectTransform& rect = Box(parent, text, {}, {300, 120});
    Fill(rect, kButton);
    Label(rect, std::move(text), 36);
    return rect.gameObject().AddComponent<Button>();
}

// Makes the track, the fill and, if asked, a handle. Without a handle the result serves as a
// progress bar. Range and value are left for the caller to set.
Slider& MakeSlider(RectTransform& parent, Vec2 at, bool withHandle) {
    RectTransform& track = Box(parent, "Slider", at, {900, 48});
    Fill(track, {0.08f, 0.08f, 0.12f, 1});
    Slider& slider = track.gameObject().AddComponent<Slider>();
    RectTransform& fill = CreateUiObject("Fill", &track);
    fill.Stretch();
    // Keeps the coloured part from catching the pointer, so that a press there lands on the track,
    // which carries the slider.
    Fill(fill, kAccent).SetRaycastTarget(false);
    slider.SetFillRect(&fill);
    if (withHandle) {
        // The handle gets a stretched parent of its own, so its position is measured within an
        // area that matches the track.
        RectTransform& area = CreateUiObject("Handle Area", &track);
        area.Stretch();
        RectTransform& handle = Box(area, "Handle", {}, {48, 84});
        Fill(handle, Color::White());
        slider.SetHandleRect(&handle);
        slider.SetTargetGraphic(handle.gameObject().GetComponent<Graphic>());
    }
    return slider;
}

// Every few seconds a guided step darkens the screen around the Play button and pulses it.
class GuideDemo final : public Component {
public:
    // The builder fills in these three handles right after adding the component. If one is empty
    // when the routine starts, the loop does not run at all.
    Handle<GameObject> overlay;
    Handle<HighlightPulse> pulse;
    Handle<RectTransform> target;

    void Start() override { StartRoutine(Cycle()); }

private:
    Routine Cycle() {
        while (overlay && pulse && target) {
            // Each round begins with the clear screen: three seconds without the guide, then three
            // with it, six in all.
            overlay->SetActive(false);
            pulse->Stop();
            co_await WaitForSeconds{3.0f};
            // Any of the objects may have gone during the wait, so the handles are checked again
            // before they are followed. After the second wait the loop's own condition does this.
            if (!(overlay && pulse && target)) {
                break;
            }
            overlay->SetActive(true);
            pulse->Play(*target);
            co_await WaitForSeconds{3.0f};
        }
    }
};

// Siblings draw in the order they are created, so the background has to come first and anything
// meant to lie on top has to come later.
void BuildGallery() {
    GameObject& root = GameObject::Create("Canvas");
    Canvas& canvas = root.AddComponent<Canvas>();
    RectTransform& screen = canvas.rectTransform();
    RectTransform& background = CreateUiObject("Background", &screen);
    background.Stretch();
    Fill(background, {0.07f, 0.08f, 0.12f, 1});

    // Title with a breathing fade, and a badge that bobs.
    RectTransform& header = Box(screen, "Header", {0, 850}, {1080, 160});
    Text& title = Label(header, "<b>WIDGET</b> GALLERY", 72);
    // A loop count of -1 repeats without end, and Yoyo runs each second pass backwards, so the
    // title fades down to 0.35 in 1.2 seconds and back up in the same time.
    UiTweens::Fade(title, 0.35f, 1.2f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);
    RectTransform& badge = Box(screen, "Badge", {420, 720}, {150, 60});
    Fill(badge, {0.85f, 0.25f, 0.3f, 1});
    Label(badge, "NEW", 30);
    // SetRelative makes 24 a distance to add, so the badge moves between y 720 and 744. Without it
    // the badge would travel down to y 24.
    UiTweens::AnchorPosY(badge, 24, 0.6f)
        .SetRelative()
        .SetLoops(-1, LoopType::Yoyo)
        .SetEase(Ease::InOutSine);

    // A row of buttons laid out horizontally; Play counts its clicks.
    RectTransform& row = Box(screen, "Buttons", {0, 560}, {1000, 140});
    HorizontalLayoutGroup& rowLayout = row.gameObject().AddComponent<HorizontalLayoutGroup>();
    rowLayout.spacing = 50;
    rowLayout.childAlignment = TextAnchor::MiddleCenter;
    Button& play = MakeButton(row, "Play");
    MakeButton(row, "Shop");
    MakeButton(row, "Locked").SetInteractable(false);
    RectTransform& clicksBox = Box(screen, "Clicks", {0, 440}, {1000, 60});
    Text& clicks = Label(clicksBox, "Clicks: 0", 30);
    // The count lives inside the listener, which is why the lambda is mutable. It is raised before
    // it is printed, so the first click shows 1.
    play.onClick.AddListener([clicks = Handle<Text>(clicks), count = 0]() mutable {
        if (clicks) {
            clicks->SetText("Clicks: " + std::to_string(++count));
        }
    });

    // Three tabs in a toggle group, each with a checkmark.
    RectTransform& tabs = Box(screen, "Tabs", {0, 320}, {1000, 110});
    HorizontalLayoutGroup& tabLayout = tabs.gameObject().AddComponent<HorizontalLayoutGroup>();
    tabLayout.spacing = 20;
    // The layout sets the widths here, not the 300 given to each tab: 1000 less two gaps of 20
    // leaves 960, or 320 for each of the three.
    tabLayout.childControlWidth = true;
    tabLayout.childForceExpandWidth = true;
    ToggleGroup& group = tabs.gameObject().AddComponent<ToggleGroup>();
    const char* names[] = {"Items", "Skins", "Perks"};
    for (int i = 0; i < 3; ++i) {
        RectTransform& tab = Box(tabs, names[i], {}, {300, 110});
        Fill(tab, kPanel);
        RectTransform& mark = CreateUiObject("Mark", &tab);
        // Ties the mark to the tab's bottom edge across its full width. The size delta of 0 adds
        // nothing to that width, and the bottom pivot makes the 12 units of height rise from the
        // edge.
        mark.SetAnchors({0, 0}, {1, 0});
        mark.SetPivot({0.5f, 0});
        mark.SetSizeDelta({0, 12});
        Fill(mark, kAccent).SetRaycastTarget(false);
        Label(tab, names[i], 30);
        Toggle& toggle = tab.gameObject().AddComponent<Toggle>();
        toggle.SetGraphic(mark.gameObject().GetComponent<Graphic>());
        // Each tab joins the group before its state is set, so the group already knows the tab
        // when the first one is switched on.
        toggle.SetGroup(&group);
        toggle.SetIsOn(i == 0);
    }

    // A slider the player drags in whole numbers, and a progress bar that fills by itself.
    Slider& volume = MakeSlider(screen, {0, 180}, true);
    // The range is set ahead of the value, so that 7 already lies within 0 to 10 when it arrives.
    volume.SetRange(0, 10);
    volume.SetWholeNumbers(true);
    // This happens before the listener is added, so the label below has to spell out the same
    // starting number itself.
    volume.SetValue(7);
    RectTransform& valueBox = Box(screen, "Value", {0, 110}, {900, 60});
    Text& value = Label(valueBox, "Volume 7", 30, HorizontalAlign::Left);
    volume.onValueChanged.AddListener([value = Handle<Text>(value)](float v) {
        if (value) {
            // The slider moves in whole numbers, so the cast loses nothing and keeps decimals out
            // of the text.
            value->SetText("Volume " + std::to_string(static_cast<int>(v)));
        }
    });
    Slider& progress = MakeSlider(screen, {0, 30}, false);
    // The player cannot move this one. The tween fills it in 2.5 seconds, then jumps back to the
    // start and fills it again.
    progress.SetInteractable(false);
    UiTweens::Value(progress, 1.0f, 2.5f).SetLoops(-1, LoopType::Restart).SetEase(Ease::Linear);

    // Radial and vertical fills, and a sprite kept at its aspect.
    for (int i = 0; i < 3; ++i) {
        // The three dials stand 240 apart, at x -360, -120 and 120, which leaves x 360 for the
        // hero.
        Image& dial = Fill(Box(screen, "Dial", {-360.0f + 240 * i, -110}, {150, 150}), kAccent);
        dial.type = ImageType::Filled;
        dial.fillMethod = i == 2 ? FillMethod::Vertical : FillMethod::Radial360;
        dial.fillOrigin = i;
        // From fixes the starting amount at 0, so the dial sweeps between empty and full whatever
        // amount the image had before.
        UiTweens::FillAmount(dial, 1.0f, 1.5f).From(0.0f).SetLoops(-1, LoopType::Yoyo);
    }
    Image& hero = Fill(Box(screen, "Hero", {360, -110}, {150, 150}), Color::White());
    hero.SetSprite(Sprites::Load("hero"));
    hero.preserveAspect = true;
    // The hero rocks from side to side: a getter/setter tween on its rotation.
    Transform& heroTurn = hero.transform();
    // The tween starts from what its getter returns, so this line sets the other end of the swing:
    // from -15 to 15 degrees and back.
    heroTurn.SetLocalRotation(-15);
    // Both functions keep a plain reference to the hero's transform, so the tween is valid only
    // while the hero exists. SetTarget names the hero as the object the tween belongs to.
    Tween::To(std::function<float()>([&heroTurn] { return heroTurn.localRotation(); }),
              std::function<void(float)>([&heroTurn](float r) { heroTurn.SetLocalRotation(r); }),
              15.0f, 0.9f)
        .SetTarget(UiTweens::TargetOf(hero))
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo);

    // A scroll list of rows in a vertical layout whose content fits its rows.
    RectTransform& view = Box(screen, "Scroll View", {0, -560}, {900, 600});
    Fill(view, kPanel);
    ScrollRect& scroll = view.gameObject().AddComponent<ScrollRect>();
    scroll.horizontal = false;
    RectTransform& content = CreateUiObject("Content", &view);
    // The content hangs from the top edge of the view with its pivot there too, so added height
    // extends downwards and the first row stays at the top.
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    content.SetSizeDelta({0, 0});
    VerticalLayoutGroup& list = content.gameObject().AddComponent<VerticalLayoutGroup>();
    list.padding = {.left = 20, .right = 20, .top = 20, .bottom = 20};
    list.spacing = 16;
    list.childControlWidth = true;
    list.childForceExpandWidth = true;
    content.gameObject().AddComponent<ContentSizeFitter>().verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    scroll.SetContent(&content);
    // Twelve rows of 90, eleven gaps of 16 and 40 of padding come to 1296, more than the view's
    // 600, so the list has something to scroll.
    for (int i = 1; i <= 12; ++i) {
        RectTransform& item = Box(content, "Row", {}, {860, 90});
        Fill(item, i % 2 ? Color{0.22f, 0.25f, 0.36f, 1} : Color{0.19f, 0.21f, 0.30f, 1});
        Label(item, "Row " + std::to_string(i) + ": drag the list", 30, HorizontalAlign::Left);
    }
    scroll.SetVelocity({0, 900});  // an opening glide shows the inertia

    // The guided-step overlay above everything, cut around the Play button.
    GameObject& overlayRoot = GameObject::Create("Guide Canvas");
    overlayRoot.AddComponent<Canvas>().SetSortingOrder(10);
    RectTransform& overlay =
        CreateUiObject("Overlay", &overlayRoot.GetComponent<Canvas>()->rectTransform());
    overlay.Stretch();
    CutoutMask& mask = overlay.gameObject().AddComponent<CutoutMask>();
    mask.SetColor({0, 0, 0, 0.55f});
    mask.holePadding = 12;
    RectTransform& playRect = *play.gameObject().GetComponent<RectTransform>();
    mask.FitTo(&playRect);
    // The pulse is a sibling of the overlay, created after it, so it draws over the darkening.
    // Hiding the overlay does not hide it, which is why the routine also stops the pulse.
    RectTransform& pulseRect =
        CreateUiObject("Pulse", &overlayRoot.GetComponent<Canvas>()->rectTransform());
    HighlightPulse& pulse = pulseRect.gameObject().AddComponent<HighlightPulse>();
    pulse.period = 0.8f;
    // The routine sits on the canvas root and not on the overlay, so switching the overlay off
    // leaves active the object that has to switch it on again.
    GuideDemo& guide = overlayRoot.AddComponent<GuideDemo>();
    guide.overlay = overlay.gameObject().handle();
    guide.pulse = pulse;
    guide.target = playRect;
}

}  // namespace

void RegisterWidgetGallerySample() {
    SceneManager::Register("WidgetGallery", BuildGallery);
}

}  // namespace samples
