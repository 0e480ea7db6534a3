/*
 * Builds the blessing reward panel as a tree of UI objects and wires it to its logic components.
 * The blessing manager goes on an object of its own, while `RewardPanel` and `BlessingReroller`
 * sit on the panel's root beside its canvas group. Widgets are created first and then passed on as
 * handles, and the caller's callbacks are copied in last. The returned handles let the caller
 * complete the wiring, as `BuildSafezone` does with the safe zone.
 */
#include "scenes/reward_panel_assembly.h"

#include <string>

#include "economy/rewarded_ads_button.h"
#include "progression/blessing_manager.h"
#include "progression/blessing_reroller.h"
#include "progression/reward_panel.h"
#include "ui/menu_art.h"

namespace scenes {
namespace {

using ui::MenuArt;

// Gives the object a canvas group that starts transparent and takes no input, so whoever shows it
// must raise all three values.
platform::CanvasGroup& Group(platform::RectTransform& rect) {
    auto& group = rect.gameObject().AddComponent<platform::CanvasGroup>();
    group.SetAlpha(0.0f);
    group.SetInteractable(false);
    group.SetBlocksRaycasts(false);
    return group;
}

}  // namespace

RewardPanelObjects BuildRewardPanel(const RewardPanelDef& def) {
    RewardPanelObjects built;
    platform::GameObject& managers = platform::GameObject::Create("Blessings");
    auto& blessings = managers.AddComponent<progression::BlessingManager>();
    built.blessings = platform::Handle<progression::BlessingManager>(&blessings);

    // A group passed in keeps its current alpha and input flags; the hidden start state is applied
    // just to the panel created below.
    platform::CanvasGroup* given = def.panel.Get();
    if (given == nullptr) {
        platform::RectTransform& canvas = platform::CreateUiObject("Reward Canvas", nullptr);
        canvas.gameObject().AddComponent<platform::Canvas>().SetSortingOrder(10);
        platform::RectTransform& own = platform::CreateUiObject("Reward", &canvas);
        own.Stretch();
        given = &Group(own);
    }
    platform::CanvasGroup& group = *given;
    // The group's object must carry a `RectTransform`, because the whole panel is laid out under
    // it.
    platform::RectTransform& root = *group.gameObject().GetComponent<platform::RectTransform>();
    built.panel = platform::Handle<platform::CanvasGroup>(&group);
    platform::RectTransform& dim = platform::CreateUiObject("Reward Backdrop", &root);
    dim.Stretch();
    MenuArt::Fill(dim, "ink").SetAlpha(0.55f);

    platform::RectTransform& frame =
        MenuArt::Frame(root, "Reward Frame", {0.0f, 30.0f}, {990.0f, 1560.0f}, "slate");
    platform::Image& shard = MenuArt::Icon(frame, "Biome Shard", "shard_jungle", {0.0f, 640.0f}, 6);
    platform::RectTransform& nameBox =
        MenuArt::Box(frame, "Biome Name", {0.0f, 470.0f}, {930.0f, 90.0f});
    platform::Text& name = MenuArt::Label(nameBox, "", MenuArt::kMedium);
    platform::RectTransform& tierBox = MenuArt::Box(frame, "Tier", {0.0f, 380.0f}, {930.0f, 60.0f});
    platform::Text& tier =
        MenuArt::Label(tierBox, "", MenuArt::kSmall, platform::HorizontalAlign::Center, "mist");
    platform::RectTransform& countBox =
        MenuArt::Box(frame, "Shard Count", {0.0f, 320.0f}, {930.0f, 60.0f});
    platform::Text& count = MenuArt::Label(countBox, "", MenuArt::kSmall);
    platform::RectTransform& chooseBox =
        MenuArt::Box(frame, "Choose", {0.0f, 230.0f}, {930.0f, 60.0f});
    MenuArt::Label(chooseBox, "CHOOSE A BLESSING", MenuArt::kSmall,
                   platform::HorizontalAlign::Center, "cream");

    auto& panel = root.gameObject().AddComponent<progression::RewardPanel>();
    built.rewardPanel = platform::Handle<progression::RewardPanel>(&panel);
    panel.panel = built.panel;
    panel.blessingManager = built.blessings;
    // Can still be empty at this point: `BuildSafezone` builds the landscape with its safe zone
    // after this panel and fills the field then.
    panel.safezone = def.safezone;
    panel.biomeFragmentImage = platform::Handle<platform::Image>(&shard);
    panel.biomeName = platform::Handle<platform::Text>(&name);
    panel.tierLevel = platform::Handle<platform::Text>(&tier);
    panel.shardCount = platform::Handle<platform::Text>(&count);

    for (int i = 0; i < 3; ++i) {
        const std::string index = std::to_string(i);
        // Slots are 190 high and 220 apart, so their centres fall at y = 80, -140 and -360 with
        // gaps of 30.
        platform::RectTransform& slot =
            MenuArt::Box(frame, "Reward Slot " + index,
                         {0.0f, 80.0f - 220.0f * static_cast<float>(i)}, {900.0f, 190.0f});
        platform::Button& button =
            MenuArt::MakeButton(slot, "Reward Button " + index, "", {40.0f, 0.0f}, {800.0f, 180.0f},
                                "teal", "cave_deep", MenuArt::kSmall);
        // The description is the slot's first text: the button's own caption.
        if (auto* caption = button.gameObject().GetComponentInChildren<platform::Text>()) {
            caption->wrap = true;
            caption->horizontalAlign = platform::HorizontalAlign::Left;
            if (auto* rect = caption->gameObject().GetComponent<platform::RectTransform>()) {
                // The button's left edge is at 40 - 400 = -360 and the icon's centre at -300, so
                // the inset of 150 keeps the wrapped text clear of the icon.
                rect->SetOffsetMin({150.0f, 10.0f});
                rect->SetOffsetMax({-20.0f, -10.0f});
            }
        }
        MenuArt::Icon(slot, "Icon", "icon_offense", {-300.0f, 0.0f}, 3);
        panel.rewardButtons.emplace_back(&button);
    }
    // Sits at the same height as the middle slot (-140), so it starts inactive and must not be
    // shown together with the reward buttons.
    platform::Button& continueButton = MenuArt::MakeButton(frame, "Continue Button", "CONTINUE",
                                                           {0.0f, -140.0f}, {700.0f, 180.0f});
    continueButton.gameObject().SetActive(false);
    panel.continueButton = platform::Handle<platform::Button>(&continueButton);

    // Added before the gem row, whose caption reads `rerollCost` from this component.
    auto& reroller = root.gameObject().AddComponent<progression::BlessingReroller>();
    built.reroller = platform::Handle<progression::BlessingReroller>(&reroller);
    panel.blessingReroller = built.reroller;
    // The advertisement row and the gem row occupy the same place at y = -610; both start hidden
    // through `Group`, and one at a time is meant to be visible.
    platform::RectTransform& adRow =
        MenuArt::Box(frame, "Reroll Ad", {0.0f, -610.0f}, {800.0f, 180.0f});
    platform::CanvasGroup& adGroup = Group(adRow);
    platform::Button& adButton =
        MenuArt::MakeButton(adRow, "Reroll Ad Button", "REROLL: WATCH AD", {0.0f, 0.0f},
                            {800.0f, 160.0f}, "blue", "cave_deep", MenuArt::kSmall);
    platform::RectTransform& gemRow =
        MenuArt::Box(frame, "Reroll Gems", {0.0f, -610.0f}, {800.0f, 180.0f});
    platform::CanvasGroup& gemGroup = Group(gemRow);
    platform::Button& gemButton = MenuArt::MakeButton(
        gemRow, "Reroll Gem Button", "REROLL: " + std::to_string(reroller.rerollCost) + " GEM",
        {0.0f, 0.0f}, {800.0f, 160.0f}, "amethyst", "ember_deep", MenuArt::kSmall);
    // The same button is given to this component and to the reroller, so replacing it means
    // updating both fields.
    auto& rewarded = adButton.gameObject().AddComponent<economy::RewardedAdsButton>();
    rewarded.showAdButton = platform::Handle<platform::Button>(&adButton);
    reroller.rewardedAd = platform::Handle<economy::RewardedAdsButton>(&rewarded);
    reroller.adClickButton = platform::Handle<platform::Button>(&adButton);
    reroller.currencyButton = platform::Handle<platform::Button>(&gemButton);
    reroller.adButtonGroup = platform::Handle<platform::CanvasGroup>(&adGroup);
    reroller.currencyButtonGroup = platform::Handle<platform::CanvasGroup>(&gemGroup);

    panel.hidePanel = def.hidePanel;
    panel.showHud = def.showHud;
    panel.setInputLock = def.setInputLock;
    panel.healPlayer = def.healPlayer;
    panel.showFloatingText = def.showFloatingText;
    return built;
}

}  // namespace scenes
