/*
 * Builds the menu's guided steps: a canvas with the darkening, the tooltip and the pointing hand,
 * and a manager that holds two phases of steps. The layer comes first, because the journey phase
 * uses its tooltip as a target. Targets are looked up by path in the pages while the steps are
 * being built, so the pages must exist before the manager is built. Elements that may appear only
 * later are given as a container and a path under it. The purchase phase also carries a hook that
 * puts the player's money in order when its first step starts.
 */
#include "scenes/guided_onboarding.h"

#include <utility>
#include <vector>

#include "core/game_manager.h"
#include "economy/inventory_manager.h"
#include "platform/log.h"
#include "platform/sprites.h"
#include "platform/ui.h"
#include "ui/menu_art.h"

namespace scenes {
namespace {

using onboarding::OnboardManager;
using onboarding::OnboardStep;
using onboarding::OverlayMode;
using onboarding::TargetMode;
using onboarding::TooltipPlacement;
using platform::Handle;
using platform::RectTransform;
using ui::MenuArt;

// Between the menu's pages (0) and the popups (100).
constexpr int kLayerOrder = 50;
constexpr float kTooltipWidth = 960.0f;
constexpr float kTooltipHeight = 250.0f;

// Returns null when the page is gone, when nothing lies at the path or when the object found has
// no RectTransform. Renaming an object in a page therefore leaves its step with an empty target
// and no message from here.
RectTransform* Part(const Handle<ui::Page>& page, const char* path) {
    if (!page) {
        return nullptr;
    }
    platform::GameObject* found = page->gameObject().transform().Find(path);
    return found != nullptr ? found->GetComponent<RectTransform>() : nullptr;
}

// With the default static mode the target is the element itself. The dynamic and popup steps below
// pass a container as the target, and the path names the element under it.
OnboardStep Step(std::string id, std::string message, RectTransform* target,
                 TooltipPlacement placement, TargetMode mode = TargetMode::Static,
                 std::string path = "") {
    OnboardStep step;
    step.stepId = std::move(id);
    step.message = std::move(message);
    step.targetElement = Handle<RectTransform>(target);
    step.tooltipPlacement = placement;
    step.targetMode = mode;
    step.targetName = std::move(path);
    return step;
}

// The guided purchase must be affordable for a player fresh from a first checkpoint: the
// coins short of the blade's price are a gift, saved at once.
void GiftBladeCoins(const std::string& bladeId) {
    economy::InventoryManager* inventory = economy::InventoryManager::Instance();
    core::GameManager* manager = core::GameManager::Instance();
    const economy::Item* blade = inventory != nullptr ? inventory->GetItemById(bladeId) : nullptr;
    // The order of the tests matters: a blade that was found proves that the inventory exists, so
    // the last test can use it. A player who can already afford the blade gets nothing.
    if (blade == nullptr || manager == nullptr || inventory->CanAfford(bladeId)) {
        return;
    }
    const core::StoreData& data = core::GameManager::Data();
    // Only the currency the blade is sold in is topped up, and by the shortfall, not the price:
    // with a cost of 100 and 30 in hand, the gift is 70.
    if (blade->currency == economy::CurrencyType::Gem) {
        manager->UpdateTotalGems(blade->cost - data.totalGems, "onboarding");
    } else {
        manager->UpdateTotalCoins(blade->cost - data.totalCoins, "onboarding");
    }
    // A failed save is only logged. The gift stays in the running game's totals and the step goes
    // on.
    if (!manager->SaveData()) {
        platform::Logger::LogError("[Onboarding] The gift could not be saved.");
    }
}

// The steps follow one route: home, shop, home, gear and home again. Each one points at something
// on the page that the step before it leads to, so a step cannot be moved or dropped without
// mending the route around it.
std::vector<OnboardStep> PurchaseSteps(const GuidedOnboardingConfig& config,
                                       const Handle<OnboardManager>& manager) {
    std::vector<OnboardStep> steps;
    OnboardStep shop =
        Step("step0-shop", "You reached a checkpoint! Coins buy gear: open the SHOP.",
             Part(config.home, "Nav/ShopButton"), TooltipPlacement::Bottom);
    // A phase started again after a restart buys the blade afresh: a blade bought the last
    // time is refunded first.
    shop.onStart.push_back([manager, blade = config.bladeId] {
        if (manager) {
            // The refund has to come before the gift. The other way round, the gift would cover a
            // shortfall that the refund was about to fill, and the player would keep both.
            manager->RollbackPurchase(blade);
        }
        GiftBladeCoins(blade);
    });
    steps.push_back(std::move(shop));
    // The target is the list's content, and the path picks the blade's row within it: with the
    // default blade, ShopItem-bronzeblade/BuyButton. The row's name has to keep this pattern.
    steps.push_back(Step("step1-blade", "A blade hits harder. Tap its price to buy it.",
                         Part(config.shop, "Sheet/Body/ShopList/Content"), TooltipPlacement::Bottom,
                         TargetMode::Dynamic, "ShopItem-" + config.bladeId + "/BuyButton"));
    // The target is the layer that popups are created in, since the popup's button is expected
    // only after the tap on the price.
    steps.push_back(Step("step2-popup",
                         "A checkpoint gift: the coins for your first blade. Buy it!",
                         config.popupLayer.Get(), TooltipPlacement::Bottom, TargetMode::Popup,
                         "Popup/Container/Buttons/PrimaryButton"));
    steps.push_back(Step("step3-back", "Yours! Now go back and put it in your hand.",
                         Part(config.shop, "Sheet/Header/BackButton"), TooltipPlacement::Bottom));
    steps.push_back(Step("step4-gear", "Open GEAR to choose what you carry.",
                         Part(config.home, "Nav/GearButton"), TooltipPlacement::Bottom));
    // The same scheme as in the shop, but here the row itself is the target, not a button inside
    // it.
    steps.push_back(Step("step5-equip", "Tap the blade to equip it.",
                         Part(config.gear, "Sheet/Body/WeaponList/Content"),
                         TooltipPlacement::Bottom, TargetMode::Dynamic,
                         "EquipItem-" + config.bladeId));
    steps.push_back(Step("step6-home", "Ready! Go back and PLAY to try it out.",
                         Part(config.gear, "Sheet/Header/BackButton"), TooltipPlacement::Bottom));
    return steps;
}

// Takes the tooltip from the finished layer because the middle step points at it and not at a part
// of a page.
std::vector<OnboardStep> JourneySteps(const GuidedOnboardingConfig& config,
                                      RectTransform* tooltip) {
    std::vector<OnboardStep> steps;
    steps.push_back(Step("step0-journey",
                         "You reached a safe zone! Its shard opens new lands: open the JOURNEY.",
                         Part(config.home, "Nav/JourneyButton"), TooltipPlacement::Bottom));
    // Read, not pressed: the tooltip's own button goes on, and the page stays in full view.
    OnboardStep shards =
        Step("step1-shards", "Collect the shards shown below, then ADVANCE to the next land.",
             tooltip, TooltipPlacement::Top, TargetMode::Tooltip);
    shards.overlayMode = OverlayMode::Invisible;
    steps.push_back(std::move(shards));
    steps.push_back(Step("step2-home", "Go back and run for more shards!",
                         Part(config.journey, "Sheet/Header/BackButton"),
                         TooltipPlacement::Bottom));
    return steps;
}

}  // namespace

onboarding::OnboardUIHandler& BuildOnboardingLayer() {
    RectTransform& layer = platform::CreateUiObject("Onboarding Canvas", nullptr);
    layer.gameObject().AddComponent<platform::Canvas>().SetSortingOrder(kLayerOrder);

    // The mask is the layer's first child and the hand its last, so the tooltip draws over the
    // darkening and the hand over both.
    ui::CutoutMask& mask = ui::CutoutMask::Create(layer, "CutoutPanel");

    RectTransform& tooltip =
        MenuArt::Frame(layer, "Tooltip", {}, {kTooltipWidth, kTooltipHeight}, "cream");
    tooltip.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    // Taps on the tooltip stop at it.
    tooltip.gameObject().GetComponent<platform::Image>()->SetRaycastTarget(true);
    // The text box is 90 narrower than the frame, which leaves a margin of 45 on each side.
    RectTransform& textBox =
        MenuArt::Box(tooltip, "Message", {0.0f, 0.0f}, {kTooltipWidth - 90.0f, kTooltipHeight});
    platform::Text& text =
        MenuArt::Label(textBox, "", MenuArt::kMedium, platform::HorizontalAlign::Center, "ink");
    text.wrap = true;
    // Half the tooltip's height below its centre is its lower edge, y -125, so the button
    // straddles that edge, with 50 of its 100 units hanging out.
    platform::Button& ok =
        MenuArt::MakeButton(tooltip, "TooltipButton", "OK", {330.0f, -kTooltipHeight / 2.0f},
                            {200.0f, 100.0f}, "leaf", "jungle_deep", MenuArt::kSmall);

    platform::Image& hand = MenuArt::Icon(layer, "Pointer", "ui_pointer", {}, 3);
    auto& handRect = *hand.GetComponent<RectTransform>();
    // The fingertip, at the sprite's pivot, is the point that moves.
    handRect.SetPivot({4.5f / 12.0f, 0.0f});

    auto& handler = layer.gameObject().AddComponent<onboarding::OnboardUIHandler>();
    handler.canvas = Handle<RectTransform>(&layer);
    handler.pointer = Handle<RectTransform>(&handRect);
    handler.pointerImage = Handle<platform::Image>(&hand);
    handler.pointerDownSprite = platform::Sprites::Load("ui_pointer");
    handler.pointerUpSprite = platform::Sprites::Load("ui_pointer_up");
    handler.pointerOffset = {110.0f, 10.0f};
    handler.tooltip = Handle<RectTransform>(&tooltip);
    handler.tooltipText = Handle<platform::Text>(&text);
    handler.tooltipButton = Handle<RectTransform>(ok.GetComponent<RectTransform>());
    handler.topPosition = {0.0f, -560.0f};
    handler.bottomPosition = {0.0f, 660.0f};
    handler.cutoutPanel = mask.gameObject().handle();
    handler.cutoutMask = Handle<ui::CutoutMask>(&mask);
    // The guide starts out of sight. This call comes after the fields are filled in, since the
    // handler reaches its parts through them.
    handler.ToggleElements(false);
    return handler;
}

// Reads the config's handles during the call and does not keep the config. A page that is missing
// at this point gives steps without targets, even if it is created later.
OnboardManager& BuildGuidedOnboarding(const GuidedOnboardingConfig& config) {
    onboarding::OnboardUIHandler& handler = BuildOnboardingLayer();
    auto& manager = platform::GameObject::Create("Onboarding").AddComponent<OnboardManager>();
    manager.uiHandler = Handle<onboarding::OnboardUIHandler>(&handler);
    manager.homePage = config.home;
    manager.useSuspension = true;
    // The purchase hook keeps this handle. If the manager is gone when the hook runs, the refund
    // is skipped but the gift is still worked out.
    const Handle<OnboardManager> self(&manager);
    manager.phases = {
        {"phase-purchase", PurchaseSteps(config, self)},
        {"phase-journey", JourneySteps(config, handler.tooltip.Get())},
    };
    return manager;
}

}  // namespace scenes
