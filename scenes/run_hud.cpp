/*
 * Builds the canvas of a run in code and hands back handles to the parts its caller has to wire
 * up. Small helpers make a placed rectangle, a picture, a label or a full-size panel; the Build
 * functions combine them and attach the ui and player components that work on them. Those
 * components start out with placeholder or empty content, as no game value is read here. Taps
 * leave in two ways: pause goes through an event on the canvas's UIGame, attack and guard go
 * straight to the input manager. Hearts, counters, title and buttons all hang under the HUD panel,
 * so its group governs them together.
 */
#include "scenes/run_hud.h"

#include <string>
#include <vector>

#include "platform/sprites.h"
#include "platform/ui.h"
#include "player/input_manager.h"
#include "player/on_screen_buttons.h"
#include "ui/biome_title_handler.h"
#include "ui/coin_counter.h"
#include "ui/floating_text.h"
#include "ui/floating_text_manager.h"
#include "ui/gem_counter.h"
#include "ui/health_bar.h"
#include "ui/score_counter.h"
#include "ui/step_counter.h"
#include "ui/step_progress_bar.h"
#include "ui/text_fader.h"

namespace scenes {
namespace {

using platform::Color;
using platform::CreateUiObject;
using platform::RectTransform;
using platform::Vec2;

// Reference units per art pixel: four framebuffer pixels, so the small icons stay crisp.
constexpr float kArt = 12.0f;
// Sets both the number of hearts built and the width of their bar, so the two can't drift apart.
constexpr int kHearts = 6;
constexpr float kMargin = 45.0f;

// The `alpha` argument replaces the palette entry's own alpha rather than multiplying it.
Color Palette(const char* name, float alpha = 1.0f) {
    Color colour = platform::Sprites::palette().Named(name);
    colour.a = alpha;
    return colour;
}

/// An element anchored and pivoted at `corner` of its parent, `at` away from it.
RectTransform& Place(RectTransform& parent, std::string name, Vec2 corner, Vec2 at, Vec2 size) {
    // `at` points right and up, so a top corner needs a negative y, and the right edge a negative
    // x, to stay inside the parent. Both anchors coincide, which makes `size` the element's full
    // size whatever the parent measures.
    RectTransform& rect = CreateUiObject(std::move(name), &parent);
    rect.SetAnchors(corner, corner);
    rect.SetPivot(corner);
    rect.SetAnchoredPosition(at);
    rect.SetSizeDelta(size);
    return rect;
}

platform::Image& Picture(RectTransform& rect, const char* sprite, Color colour = Color::White()) {
    auto& image = rect.gameObject().AddComponent<platform::Image>();
    image.SetSprite(platform::Sprites::Load(sprite));
    image.SetColor(colour);
    // A decorative picture must not catch touches meant for what lies around or under it.
    image.SetRaycastTarget(false);
    return image;
}

platform::Text& Label(RectTransform& rect, std::string text, float fontSize,
                      platform::HorizontalAlign align) {
    auto& label = rect.gameObject().AddComponent<platform::Text>();
    label.SetText(std::move(text));
    label.fontSize = fontSize;
    label.horizontalAlign = align;
    label.verticalAlign = platform::VerticalAlign::Middle;
    label.wrap = false;
    // The button captions lie over their button's face; as raycast targets they would take the
    // press themselves.
    label.SetRaycastTarget(false);
    return label;
}

platform::CanvasGroup& Panel(RectTransform& canvas, std::string name, bool shown) {
    RectTransform& rect = CreateUiObject(std::move(name), &canvas);
    rect.Stretch();
    auto& group = rect.gameObject().AddComponent<platform::CanvasGroup>();
    // The three settings change together: alpha 0 alone would hide the panel yet let it go on
    // blocking taps. The object itself stays active.
    group.SetAlpha(shown ? 1.0f : 0.0f);
    group.SetInteractable(shown);
    group.SetBlocksRaycasts(shown);
    return group;
}

void BuildHearts(RectTransform& hud) {
    // Six hearts at a pitch of 120 make the bar 720 wide. Each heart is 9 * 12 = 108, leaving 12
    // between neighbours; the last starts at 600 and ends at 708.
    RectTransform& bar =
        Place(hud, "Health Bar", {0.0f, 1.0f}, {kMargin, -kMargin}, {kHearts * 120.0f, 9 * kArt});
    auto& health = bar.gameObject().AddComponent<ui::HealthBar>();
    for (int i = 0; i < kHearts; ++i) {
        RectTransform& heart = Place(bar, "Heart " + std::to_string(i + 1), {0.0f, 1.0f},
                                     {i * 120.0f, 0.0f}, {9 * kArt, 9 * kArt});
        // The empty heart is drawn on the parent, with Life over it and Bubble on top, since
        // children draw after their parent and later siblings over earlier ones.
        Picture(heart, "hud_heart_empty");
        RectTransform& life = CreateUiObject("Life", &heart);
        life.Stretch();
        Picture(life, "hud_heart");
        RectTransform& bubble = CreateUiObject("Bubble", &heart);
        bubble.Stretch();
        platform::Image& gauge = Picture(bubble, "hud_bubble");
        gauge.type = platform::ImageType::Filled;
        gauge.fillMethod = platform::FillMethod::Vertical;
        // The bubble starts switched off, so a new heart shows just its life picture.
        gauge.SetEnabled(false);
        // Added once both child pictures exist. The list runs from left to right, so index 0 is
        // the leftmost heart.
        health.hearts.emplace_back(&heart.gameObject().AddComponent<ui::HealthHeart>());
    }
}

template <class Counter>
void BuildCurrency(RectTransform& hud, const char* name, const char* icon, Vec2 at, Vec2 iconSize) {
    // The text starts 24 units right of the icon and shares its top and height, so the two stay
    // level. For the coins that is 45 + 96 + 24 = 165, and the text ends at 425, short of the gem
    // icon at 465.
    RectTransform& picture = Place(hud, std::string(name) + " Icon", {0.0f, 1.0f}, at, iconSize);
    Picture(picture, icon);
    RectTransform& text =
        Place(hud, name, {0.0f, 1.0f}, {at.x + iconSize.x + 24.0f, at.y}, {260.0f, iconSize.y});
    Label(text, "0", 60.0f, platform::HorizontalAlign::Left).SetColor(Palette("paper"));
    text.gameObject().AddComponent<Counter>();
}

template <class Counter>
void BuildRunCounter(RectTransform& hud, const char* name, const char* format, float y) {
    // Right-aligned and anchored to the right edge, so a growing number extends to the left and
    // its end stays put.
    RectTransform& text = Place(hud, name, {1.0f, 1.0f}, {-kMargin, y}, {560.0f, 80.0f});
    Label(text, "", 60.0f, platform::HorizontalAlign::Right).SetColor(Palette("paper"));
    text.gameObject().AddComponent<Counter>().textFormat = format;
}

void BuildProgress(RectTransform& hud) {
    RectTransform& bar =
        Place(hud, "Biome Progress", {0.5f, 1.0f}, {0.0f, -440.0f}, {640.0f, 24.0f});
    // Replaces the top-centre pivot that `Place` has just set.
    bar.SetPivot({0.5f, 0.5f});
    auto& track = bar.gameObject().AddComponent<platform::Image>();
    track.SetColor(Palette("ink", 0.55f));
    track.SetRaycastTarget(false);
    RectTransform& fill = CreateUiObject("Fill", &bar);
    // Both anchors sit on the left edge and the size delta is zero, so the fill starts with the
    // track's full height and no width.
    fill.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    fill.SetSizeDelta({0.0f, 0.0f});
    fill.SetPivot({0.0f, 0.5f});
    auto& fillImage = fill.gameObject().AddComponent<platform::Image>();
    fillImage.SetColor(Palette("gold"));
    fillImage.SetRaycastTarget(false);
    auto& slider = bar.gameObject().AddComponent<platform::Slider>();
    slider.SetFillRect(&fill);
    // The slider is a display: dragging must not change the progress. Without a transition, being
    // non-interactable doesn't alter its look either.
    slider.SetInteractable(false);
    slider.transition = platform::SelectableTransition::None;

    auto& progress = bar.gameObject().AddComponent<ui::StepProgressBar>();
    progress.progressBar = platform::Handle<platform::Slider>(slider);
    const char* names[] = {"Start Dot", "Checkpoint Dot", "Safe Zone Dot"};
    for (int i = 0; i < 3; ++i) {
        // Gives 0, 0.5 and 1: the left end, the middle and the right end of the bar, in the order
        // the dots are listed.
        const float x = 0.5f * static_cast<float>(i);
        RectTransform& dot = CreateUiObject(names[i], &bar);
        dot.SetAnchors({x, 0.5f}, {x, 0.5f});
        dot.SetSizeDelta({7 * kArt, 7 * kArt});
        progress.dots.emplace_back(&Picture(dot, "hud_dot"));
    }
}

void BuildTitle(RectTransform& hud) {
    RectTransform& title =
        Place(hud, "Biome Title", {0.5f, 0.5f}, {0.0f, 420.0f}, {1000.0f, 160.0f});
    title.SetPivot({0.5f, 0.5f});
    platform::Text& text = Label(title, "", 90.0f, platform::HorizontalAlign::Center);
    // Alpha 0 keeps the title unseen at first; the fader on the same object is what the handler is
    // given to work with.
    text.SetColor(Palette("cream", 0.0f));
    auto& fader = title.gameObject().AddComponent<ui::TextFader>();
    auto& handler = title.gameObject().AddComponent<ui::BiomeTitleHandler>();
    handler.textFader = platform::Handle<ui::TextFader>(fader);
}

void BuildPause(RectTransform& hud, ui::UIGame& game) {
    RectTransform& button =
        Place(hud, "Pause", {1.0f, 1.0f}, {-kMargin, -kMargin}, {10 * kArt, 10 * kArt});
    // Not made with `Picture`, which turns the raycast target off and would leave the button
    // without a surface to tap.
    auto& face = button.gameObject().AddComponent<platform::Image>();
    face.SetSprite(platform::Sprites::Load("hud_pause"));
    auto& press = button.gameObject().AddComponent<platform::Button>();
    // The listener keeps a handle, not a reference, so a tap after the UIGame is gone does
    // nothing.
    const platform::Handle<ui::UIGame> target(game);
    press.onClick.AddListener([target] {
        if (ui::UIGame* owner = target.Get()) {
            owner->onPauseButton.Invoke();
        }
    });
}

platform::RectTransform& AddButton(RectTransform& row, const std::string& name,
                                   const std::string& caption, Color colour) {
    // No position is set, as the row's layout group places its children. The caller adds the
    // component that reacts to presses.
    RectTransform& rect = CreateUiObject(name, &row);
    rect.SetSizeDelta({300.0f, 220.0f});
    auto& image = rect.gameObject().AddComponent<platform::Image>();
    image.SetColor(colour);
    RectTransform& label = CreateUiObject(name + " Label", &rect);
    label.Stretch();
    Label(label, caption, 60.0f, platform::HorizontalAlign::Center);
    return rect;
}

void BuildButtons(RectTransform& hud, RunHud& built) {
    RectTransform& row = CreateUiObject("On-Screen Buttons", &hud);
    // The anchors span the bottom edge, so a width delta of 0 means the full HUD width. Three
    // buttons of 300 with two gaps of 45 take up 990 of it, centred.
    row.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    row.SetPivot({0.5f, 0.0f});
    row.SetSizeDelta({0.0f, 220.0f});
    row.SetAnchoredPosition({0.0f, 70.0f});
    auto& layout = row.gameObject().AddComponent<platform::HorizontalLayoutGroup>();
    layout.spacing = 45.0f;
    layout.childAlignment = platform::TextAnchor::MiddleCenter;

    RectTransform& jump = AddButton(row, "Jump", "JUMP", Palette("leaf"));
    // No listener is attached to the jump here; the hold button is passed out through `built`
    // instead.
    built.jump =
        platform::Handle<player::HoldButton>(jump.gameObject().AddComponent<player::HoldButton>());

    RectTransform& attack = AddButton(row, "Attack", "ATTACK", Palette("crimson"));
    auto& attackPress = attack.gameObject().AddComponent<platform::PointerEvents>();
    // Reacts to the finger going down, not to a completed click, so the attack doesn't wait for
    // the release.
    attackPress.onPointerDown.AddListener([](const platform::PointerEventData&) {
        if (player::InputManager* input = player::InputManager::Instance()) {
            input->BindAttack();
        }
    });

    RectTransform& guard = AddButton(row, "Guard", "GUARD", Palette("blue"));
    auto& toggle = guard.gameObject().AddComponent<player::BtnDefenseToggle>();
    toggle.onPressed.AddListener([] {
        // Looked up at each press, so the HUD may be built before the input manager exists; a
        // press without one is ignored.
        if (player::InputManager* input = player::InputManager::Instance()) {
            input->BindDefense();
        }
    });
    built.guard = platform::Handle<player::BtnDefenseToggle>(toggle);

    row.gameObject().AddComponent<player::OnScreenButtons>();
    built.buttons = row.gameObject().handle();
}

void BuildFloatingText(platform::GameObject& root) {
    // A small world-space canvas, 72 reference units a world unit: the 40-unit font draws at
    // two framebuffer pixels a font pixel, as the HUD's own texts.
    RectTransform& rect = platform::EnsureRectTransform(root);
    // At 72 units a world unit, this is about 6.7 world units wide and 1.25 high.
    rect.SetSizeDelta({480.0f, 90.0f});
    root.transform().SetLocalScale({1.0f / 72.0f, 1.0f / 72.0f});
    auto& canvas = root.AddComponent<platform::Canvas>();
    canvas.renderMode = platform::Canvas::RenderMode::WorldSpace;
    // Below the run's own canvas (order 0): a text of the world is drawn over the world but
    // under the HUD and the pause and game-over panels, which a paused run shows above all.
    canvas.SetSortingOrder(-1);
    RectTransform& label = CreateUiObject("Text", &rect);
    label.Stretch();
    platform::Text& text = Label(label, "", 40.0f, platform::HorizontalAlign::Center);
    text.SetColor(Palette("paper"));
    auto& floating = root.AddComponent<ui::FloatingText>();
    floating.text = platform::Handle<platform::Text>(text);
}

}  // namespace

RunHud BuildRunHud() {
    // Templates outlive this call, so a later run finds the name taken and keeps the first
    // registration.
    if (!platform::Templates::Has("FloatingText")) {
        platform::Templates::Register("FloatingText", BuildFloatingText);
    }
    platform::GameObject::Create("Floating Texts").AddComponent<ui::FloatingTextManager>();

    RectTransform& canvasRect = CreateUiObject("Run Canvas", nullptr);
    canvasRect.gameObject().AddComponent<platform::Canvas>();
    canvasRect.gameObject().AddComponent<platform::CanvasGroup>();
    auto& game = canvasRect.gameObject().AddComponent<ui::UIGame>();

    RunHud built;
    built.game = platform::Handle<ui::UIGame>(game);
    // Created before the Reward panel, which as the later sibling draws over it.
    platform::CanvasGroup& hud = Panel(canvasRect, "HUD", true);
    RectTransform& hudRect = *hud.gameObject().GetComponent<RectTransform>();
    // Everything on the HUD keeps clear of notches and the home indicator.
    hud.gameObject().AddComponent<platform::SafeAreaFitter>();
    built.hud = platform::Handle<platform::CanvasGroup>(hud);
    BuildHearts(hudRect);
    BuildCurrency<ui::CoinCounter>(hudRect, "Coins", "icon_coin", {kMargin, -190.0f},
                                   {8 * kArt, 8 * kArt});
    // The gem icon is 72 high against the coin's 96, so it starts 12 lower: -202 - 36 and -190 -
    // 48 both put the centre at -238.
    BuildCurrency<ui::GemCounter>(hudRect, "Gems", "icon_gem", {kMargin + 420.0f, -202.0f},
                                  {8 * kArt, 6 * kArt});
    BuildRunCounter<ui::ScoreCounter>(hudRect, "Score", "SCORE {0}", -200.0f);
    BuildRunCounter<ui::StepCounter>(hudRect, "Step", "STEP {0}", -290.0f);
    BuildProgress(hudRect);
    BuildTitle(hudRect);
    BuildPause(hudRect, game);
    BuildButtons(hudRect, built);

    // UIGame and the caller share the same HUD group, so a change made through either handle shows
    // in both.
    game.HUD = built.hud;
    // The pause and game-over panels come with the end of the run (run_end/).
    game.Reward = platform::Handle<platform::CanvasGroup>(Panel(canvasRect, "Reward", false));
    return built;
}

}  // namespace scenes
