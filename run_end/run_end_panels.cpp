/*
 * Creates the game-over and pause panels in code beneath a canvas. Each builder starts from a
 * hidden full-screen panel, adds the texts and buttons, attaches the panel component, fills in its
 * handles and connects the clicks. The order matters, since the component is given handles to
 * parts that must already exist. Click listeners hold a handle to the panel, so a click that comes
 * after its destruction does nothing.
 */
#include "run_end/run_end_panels.h"

#include <string>

#include "economy/rewarded_ads_button.h"
#include "ui/menu_art.h"

namespace run_end {
namespace {

using platform::RectTransform;
using platform::Vec2;
using ui::MenuArt;

// The group begins invisible and lets taps through, so an unopened panel does not block the game
// beneath it.
platform::CanvasGroup& HiddenPanel(RectTransform& parent, const std::string& name) {
    RectTransform& rect = platform::CreateUiObject(name, &parent);
    rect.Stretch();
    auto& group = rect.gameObject().AddComponent<platform::CanvasGroup>();
    group.SetAlpha(0.0f);
    group.SetInteractable(false);
    group.SetBlocksRaycasts(false);
    RectTransform& dim = platform::CreateUiObject("Dim", &rect);
    dim.Stretch();
    // The dimmed screen takes the taps the panel's buttons do not.
    MenuArt::Fill(dim, "ink").SetAlpha(0.8f);
    return group;
}

platform::Text& Line(RectTransform& parent, const std::string& name, std::string text,
                     Vec2 position, Vec2 size, float fontSize, std::string_view colour,
                     platform::HorizontalAlign align = platform::HorizontalAlign::Center) {
    RectTransform& rect = MenuArt::Box(parent, name, position, size);
    platform::Text& label = MenuArt::Label(rect, std::move(text), fontSize, align, colour);
    // Titles and counters stay on one line, even when the text is wider than its box.
    label.wrap = false;
    return label;
}

// A counter row: a caption or an icon at the left, the number at the right.
platform::Text& CounterRow(RectTransform& parent, const std::string& name, float y,
                           std::string_view caption, std::string_view icon) {
    RectTransform& row = MenuArt::Box(parent, name, {0.0f, y}, {720.0f, 110.0f});
    // The row is for display only, so its background takes no taps.
    MenuArt::Fill(row, "cave_deep").SetRaycastTarget(false);
    if (icon.empty()) {
        Line(row, "Caption", std::string(caption), {-170.0f, 0.0f}, {360.0f, 100.0f},
             MenuArt::kMedium, "mist", platform::HorizontalAlign::Left);
    } else {
        // To make room for the icon at -300, the caption box shrinks from 360 to 280 and moves
        // from -170 to -110.
        MenuArt::Icon(row, "Icon", icon, {-300.0f, 0.0f}, 3);
        Line(row, "Caption", std::string(caption), {-110.0f, 0.0f}, {280.0f, 100.0f},
             MenuArt::kMedium, "mist", platform::HorizontalAlign::Left);
    }
    // The number's text is returned, not the row, because that is what the panel counts up.
    return Line(row, "Value", "0", {170.0f, 0.0f}, {340.0f, 100.0f}, MenuArt::kMedium, "paper",
                platform::HorizontalAlign::Right);
}

// A box at `position` whose layout group lines up the buttons that are shown, centred.
template <class Layout>
RectTransform& ButtonGroup(RectTransform& parent, std::string name, Vec2 position, Vec2 size,
                           float spacing) {
    RectTransform& rect = MenuArt::Box(parent, std::move(name), position, size);
    auto& layout = rect.gameObject().AddComponent<Layout>();
    layout.spacing = spacing;
    layout.childAlignment = platform::TextAnchor::MiddleCenter;
    return rect;
}

platform::Handle<GameOverPanel> BuildGameOver(RectTransform& canvas) {
    platform::CanvasGroup& group = HiddenPanel(canvas, "GameOverPanel");
    RectTransform& root = *group.gameObject().GetComponent<RectTransform>();

    RectTransform& content = MenuArt::Frame(root, "Content", {0.0f, 0.0f}, {960.0f, 1500.0f});
    // A second group, apart from the panel's own: the outer one shows and hides the whole panel,
    // this one switches just its buttons. The dimmed background lies outside it.
    auto& buttons = content.gameObject().AddComponent<platform::CanvasGroup>();

    platform::Text& regular = Line(content, "RegularTitle", "GAME OVER", {0.0f, 610.0f},
                                   {900.0f, 140.0f}, MenuArt::kLarge, "paper");
    platform::Text& record = Line(content, "HighscoreTitle", "NEW HIGH SCORE!", {0.0f, 610.0f},
                                  {900.0f, 140.0f}, MenuArt::kLarge, "glow");
    // Both titles occupy the same place, so one must be off. OnPanelShow chooses between them at
    // each show.
    record.gameObject().SetActive(false);

    // The rows are 130 apart and 110 high, which leaves a gap of 20.
    platform::Text& score = CounterRow(content, "ScoreRow", 440.0f, "SCORE", "");
    platform::Text& coins = CounterRow(content, "CoinRow", 310.0f, "COINS", "icon_coin");
    platform::Text& gems = CounterRow(content, "GemRow", 180.0f, "GEMS", "icon_gem");

    RectTransform& options =
        MenuArt::Box(content, "ContinueOptions", {0.0f, -150.0f}, {860.0f, 400.0f});
    // Covers both ways to continue, so one switch dims them together when no continue remains.
    auto& optionsGroup = options.gameObject().AddComponent<platform::CanvasGroup>();
    Line(options, "Question", "CONTINUE?", {-90.0f, 130.0f}, {560.0f, 100.0f}, MenuArt::kMedium,
         "glow", platform::HorizontalAlign::Left);
    // This text stands until the first show, when RefreshContinueCount writes the real count.
    platform::Text& remaining =
        Line(options, "RemainingContinues", "2/2", {300.0f, 130.0f}, {240.0f, 100.0f},
             MenuArt::kMedium, "mist", platform::HorizontalAlign::Right);

    // The two choices sit at -215 and 215, each 400 wide, so 30 lies between them.
    RectTransform& coinSide =
        MenuArt::Box(options, "CoinContinue", {-215.0f, -60.0f}, {400.0f, 200.0f});
    // Nested inside the options group, so a lack of coins closes the coin choice and leaves the
    // advertisement open.
    auto& coinGroup = coinSide.gameObject().AddComponent<platform::CanvasGroup>();
    // The names come from constants because RunEndAutoplay finds its buttons by them. The label is
    // empty until the panel exists to give the price.
    platform::Button& coinButton =
        MenuArt::MakeButton(coinSide, std::string(RunEndPanels::kContinueButton), "", {},
                            {400.0f, 200.0f}, "gold", "bronze");
    RectTransform& coinRect = *coinButton.gameObject().GetComponent<RectTransform>();
    MenuArt::Icon(coinRect, "CoinIcon", "icon_coin", {-90.0f, 3.0f}, 3);

    platform::Button& adButton =
        MenuArt::MakeButton(options, std::string(RunEndPanels::kAdContinueButton), "WATCH AD",
                            {215.0f, -60.0f}, {400.0f, 200.0f}, "sky", "blue");
    // No click listener is added here for this button: GameOverPanel attaches its own through
    // showAdButton when it is enabled.
    auto& rewarded = adButton.gameObject().AddComponent<economy::RewardedAdsButton>();
    rewarded.showAdButton = platform::Handle<platform::Button>(&adButton);

    // A row, so that Retry stands centred when the onboarding hides Home.
    RectTransform& leave = ButtonGroup<platform::HorizontalLayoutGroup>(
        content, "LeaveButtons", {0.0f, -590.0f}, {860.0f, 180.0f}, 60.0f);
    // The layout group places the buttons, so they get no position. Two of 400 with 60 between
    // them fill the 860 of the row exactly.
    platform::Button& restart =
        MenuArt::MakeButton(leave, std::string(RunEndPanels::kRestartButton), "RETRY", {},
                            {400.0f, 180.0f}, "leaf", "jungle_deep");
    platform::Button& home =
        MenuArt::MakeButton(leave, std::string(RunEndPanels::kHomeButton), "HOME", {},
                            {400.0f, 180.0f}, "slate", "cave_deep");

    auto& panel = group.gameObject().AddComponent<GameOverPanel>();
    // The price shows on the coin button; the panel owns the number.
    if (platform::GameObject* label = coinRect.transform().Find("Label")) {
        if (auto* text = label->GetComponent<platform::Text>()) {
            // Written once: a continueCost changed after this point would be charged but not
            // shown.
            text->SetText("  " + std::to_string(panel.continueCost));
            text->SetColor(MenuArt::Colour("ink"));
        }
    }
    // GameOverPanel skips a part whose handle is empty, so a line forgotten here shows as a
    // missing effect, not as an error.
    panel.panel = platform::Handle<platform::CanvasGroup>(&group);
    panel.scoreCounter = platform::Handle<platform::Text>(&score);
    panel.coinCounter = platform::Handle<platform::Text>(&coins);
    panel.gemCounter = platform::Handle<platform::Text>(&gems);
    panel.regularTitle = regular.gameObject().handle();
    panel.highscoreTitle = record.gameObject().handle();
    panel.rewardedAd = platform::Handle<economy::RewardedAdsButton>(&rewarded);
    panel.continueOptionsGroup = platform::Handle<platform::CanvasGroup>(&optionsGroup);
    panel.continueCurrencyGroup = platform::Handle<platform::CanvasGroup>(&coinGroup);
    panel.remainingContinuesText = platform::Handle<platform::Text>(&remaining);
    // This is the group on the content frame, not the panel's own, so the buttons can be off while
    // the panel is visible.
    panel.interactables = platform::Handle<platform::CanvasGroup>(&buttons);
    panel.revealTarget = platform::Handle<RectTransform>(&content);

    const platform::Handle<GameOverPanel> handle(&panel);
    coinButton.onClick.AddListener([handle] {
        if (handle)
            handle->ContinueGameWithCurrency();
    });
    restart.onClick.AddListener([handle] {
        if (handle)
            handle->RestartGame();
    });
    home.onClick.AddListener([handle] {
        if (handle)
            handle->QuitGame();
    });
    // revivePlayer and isPlayerDead are still unset here. Until revivePlayer is assigned, a
    // continue is counted but brings nobody back.
    return handle;
}

// Follows the same steps as the game-over panel, with fewer parts: the component needs just the
// group that is shown and hidden.
platform::Handle<PausePanel> BuildPause(RectTransform& canvas) {
    platform::CanvasGroup& group = HiddenPanel(canvas, "PausePanel");
    RectTransform& root = *group.gameObject().GetComponent<RectTransform>();
    RectTransform& content = MenuArt::Frame(root, "Content", {0.0f, 0.0f}, {860.0f, 900.0f});
    Line(content, "Title", "PAUSED", {0.0f, 300.0f}, {800.0f, 140.0f}, MenuArt::kLarge, "paper");
    // A column, so that Resume stands centred when the onboarding hides Home.
    RectTransform& choices = ButtonGroup<platform::VerticalLayoutGroup>(
        content, "Buttons", {0.0f, -80.0f}, {600.0f, 470.0f}, 90.0f);
    // Two buttons of 190 with 90 between them fill the column's height of 470.
    platform::Button& resume =
        MenuArt::MakeButton(choices, std::string(RunEndPanels::kResumeButton), "RESUME", {},
                            {600.0f, 190.0f}, "leaf", "jungle_deep");
    platform::Button& home =
        MenuArt::MakeButton(choices, std::string(RunEndPanels::kPauseHomeButton), "HOME", {},
                            {600.0f, 190.0f}, "slate", "cave_deep");

    auto& panel = group.gameObject().AddComponent<PausePanel>();
    panel.panel = platform::Handle<platform::CanvasGroup>(&group);
    const platform::Handle<PausePanel> handle(&panel);
    resume.onClick.AddListener([handle] {
        if (handle)
            handle->ResumeGame();
    });
    // Goes to QuitToMenu, not QuitGame, so that the player is asked before the run is given up.
    home.onClick.AddListener([handle] {
        if (handle)
            handle->QuitToMenu();
    });
    return handle;
}

}  // namespace

// Nothing here looks for panels built earlier, so a second call on the same canvas adds a second
// pair. The caller receives handles, while the objects themselves hang under the canvas.
RunEndPanels RunEndPanels::Build(RectTransform& canvas) {
    RunEndPanels built;
    built.gameOver = BuildGameOver(canvas);
    built.pause = BuildPause(canvas);
    return built;
}

}  // namespace run_end
