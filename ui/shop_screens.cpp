/*
 * Builds the shop and equipment pages in code, along with the row templates their lists are made
 * from. BuildShopScreen and BuildEquipScreen add the page component to the body, create the child
 * objects and store handles to them in the component's public fields. Rows are not created here
 * directly: their builder functions are registered under names, and ShopUI instantiates them by
 * name when it fills its list. Each screen therefore makes sure the templates are registered
 * before anything else.
 */
#include "ui/shop_screens.h"

#include <string>

#include "economy/claim_reward_handler.h"
#include "economy/rewarded_ads_button.h"
#include "economy/shop_ad_banner.h"
#include "platform/sprites.h"
#include "ui/equip_list_item.h"
#include "ui/equip_ui.h"
#include "ui/menu_art.h"
#include "ui/shop_list_item.h"
#include "ui/shop_ui.h"

namespace ui {
namespace {

using platform::Handle;
using platform::HorizontalAlign;
using platform::RectTransform;
using platform::Text;
using platform::Vec2;

constexpr float kRowWidth = 1000.0f;
constexpr float kRowHeight = 180.0f;

// The height is set twice on purpose: as the size of the rectangle, and as the preferred height
// from which the list's layout group and size fitter work.
RectTransform& RowRoot(platform::GameObject& root, float height) {
    RectTransform& rect = platform::EnsureRectTransform(root);
    rect.SetSizeDelta({kRowWidth, height});
    root.AddComponent<platform::LayoutElement>().preferredHeight = height;
    return rect;
}

// The text starts empty; the caller either sets it or hands it to a component that does.
Text& TextAt(RectTransform& parent, const char* name, Vec2 position, Vec2 size, float textSize,
             std::string_view colour, HorizontalAlign align = HorizontalAlign::Left) {
    RectTransform& box = MenuArt::Box(parent, name, position, size);
    return MenuArt::Label(box, "", textSize, align, colour);
}

// Picture, name and description, shared by the shop's and the equipment page's rows.
struct RowTexts {
    platform::Image* image;
    Text* name;
    Text* description;
};

// The background fill goes on the row object itself, and BuildEquipRow later fetches that image as
// its button's graphic, so this has to run first there.
RowTexts BuildItemFace(RectTransform& rect) {
    MenuArt::Fill(rect, "ink").SetAlpha(0.75f);
    RectTransform& well = MenuArt::Box(rect, "ImageWell", {-410.0f, 0.0f}, {160.0f, 160.0f});
    MenuArt::Fill(well, "cave_deep").SetRaycastTarget(false);
    // The picture shares the well's position and is 16 smaller, which leaves a border of 8 on each
    // side.
    RectTransform& picture = MenuArt::Box(rect, "ItemImage", {-410.0f, 0.0f}, {144.0f, 144.0f});
    auto& image = picture.gameObject().AddComponent<platform::Image>();
    image.preserveAspect = true;
    // The picture and its well take no presses, so they don't get in the way where the whole row
    // is the button.
    image.SetRaycastTarget(false);
    Text& name =
        TextAt(rect, "ItemName", {-45.0f, 45.0f}, {540.0f, 70.0f}, MenuArt::kMedium, "glow");
    Text& description = TextAt(rect, "ItemDescription", {-45.0f, -35.0f}, {540.0f, 90.0f},
                               MenuArt::kSmall, "paper");
    description.wrap = true;
    return {&image, &name, &description};
}

// Serves weapons and consumables alike: ShopListItem::UpdateItemUI decides which parts show. It
// skips a part whose handle is empty, so a handle left out here would fail silently.
void BuildShopRow(platform::GameObject& root) {
    RectTransform& rect = RowRoot(root, kRowHeight);
    auto& row = root.AddComponent<ShopListItem>();
    const RowTexts face = BuildItemFace(rect);
    row.itemImage = Handle<platform::Image>(face.image);
    row.itemName = Handle<Text>(face.name);
    row.itemDescription = Handle<Text>(face.description);
    // The count shares the picture's x of -410 and sits over its lower edge, aligned right.
    row.itemOwned = Handle<Text>(&TextAt(rect, "ItemOwned", {-410.0f, -62.0f}, {150.0f, 40.0f},
                                         MenuArt::kSmall, "paper", HorizontalAlign::Right));

    // Taking positions as box centres, the button starts at 365 - 120 = 245 and the name column
    // ends at -45 + 270 = 225, which leaves a gap of 20.
    platform::Button& buy = MenuArt::MakeButton(rect, "BuyButton", "", {365.0f, 0.0f},
                                                {240.0f, 120.0f}, "leaf", "jungle_deep");
    auto& buyRect = *buy.GetComponent<RectTransform>();
    row.purchaseButton = Handle<platform::Button>(&buy);
    // The coin is only the starting picture; UpdateItemUI replaces it with the icon of the item's
    // own currency. Icon and price are children of the button, so they move with it.
    row.currencyIcon = Handle<platform::Image>(
        &MenuArt::Icon(buyRect, "CurrencyIcon", "icon_coin", {-75.0f, 0.0f}, 3));
    row.itemCost = Handle<Text>(&TextAt(buyRect, "ItemCost", {30.0f, 0.0f}, {150.0f, 100.0f},
                                        MenuArt::kMedium, "paper", HorizontalAlign::Center));

    // Created after the other parts so that it lies over them and dims the whole row.
    RectTransform& overlay = platform::CreateUiObject("PurchasedOverlay", &rect);
    overlay.Stretch();
    MenuArt::Fill(overlay, "ink").SetAlpha(0.45f);
    overlay.gameObject().GetComponent<platform::Image>()->SetRaycastTarget(false);
    // The badge has the buy button's position and width, so it covers the price of an owned
    // weapon.
    RectTransform& badge =
        MenuArt::Frame(overlay, "OwnedBadge", {365.0f, 0.0f}, {240.0f, 100.0f}, "cave_deep");
    MenuArt::Label(badge, "OWNED", MenuArt::kSmall, HorizontalAlign::Center, "lime");
    // Hidden until UpdateItemUI finds that the item is an owned weapon.
    overlay.gameObject().SetActive(false);
    row.purchasedOverlay = overlay.gameObject().handle();
}

void BuildCategoryRow(platform::GameObject& root) {
    RectTransform& rect = RowRoot(root, 80.0f);
    // ShopUI::RebuildList finds this object by the name "HeaderText" to write the category in, so
    // the two must keep the same name.
    RectTransform& label = platform::CreateUiObject("HeaderText", &rect);
    label.Stretch(20.0f, 0.0f, 0.0f, 0.0f);
    MenuArt::Label(label, "", MenuArt::kMedium, HorizontalAlign::Left, "gold");
}

void BuildEquipRow(platform::GameObject& root) {
    RectTransform& rect = RowRoot(root, kRowHeight);
    auto& row = root.AddComponent<EquipListItem>();
    const RowTexts face = BuildItemFace(rect);
    face.description->GetComponent<RectTransform>()->SetSizeDelta({540.0f, 90.0f});
    // The whole row is the button.
    auto* fill = root.GetComponent<platform::Image>();
    // The button is pressed through this graphic, so it has to take raycasts.
    fill->SetRaycastTarget(true);
    auto& button = root.AddComponent<platform::Button>();
    button.SetTargetGraphic(fill);
    row.equipButton = Handle<platform::Button>(&button);
    row.itemImage = Handle<platform::Image>(face.image);
    row.itemName = Handle<Text>(face.name);
    row.itemDescription = Handle<Text>(face.description);
    row.itemQuantity =
        Handle<Text>(&TextAt(rect, "ItemQuantity", {-410.0f, -62.0f}, {150.0f, 40.0f},
                             MenuArt::kSmall, "paper", HorizontalAlign::Right));
    // Stands where the shop row has its buy button, and starts hidden; the row component gets the
    // handle to switch it.
    RectTransform& marker =
        MenuArt::Frame(rect, "EquippedMarker", {365.0f, 0.0f}, {240.0f, 100.0f}, "leaf");
    MenuArt::Label(marker, "EQUIPPED", MenuArt::kSmall, HorizontalAlign::Center, "paper");
    marker.gameObject().SetActive(false);
    row.equippedHolder = marker.gameObject().handle();
}

// Carries no row component: the text is fixed, so nothing has to fill it after it is instantiated.
void BuildEmptyState(platform::GameObject& root) {
    RectTransform& rect = RowRoot(root, 140.0f);
    MenuArt::Fill(rect, "ink").SetAlpha(0.5f);
    MenuArt::Label(rect, "No charms yet: buy one in the shop.", MenuArt::kSmall,
                   HorizontalAlign::Center, "mist");
}

// A vertical scrolling list filling `area`; returns its content.
RectTransform& ScrollList(RectTransform& area) {
    auto& scroll = area.gameObject().AddComponent<platform::ScrollRect>();
    scroll.horizontal = false;
    // Clamped scrolling stops at the ends of the list instead of running past them.
    scroll.movementType = platform::ScrollMovement::Clamped;
    RectTransform& content = platform::CreateUiObject("Content", &area);
    // Anchored to the full width of the top edge with the pivot at the top, the content grows
    // downwards as rows are added and the first row stays at the top.
    content.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    content.SetPivot({0.5f, 1.0f});
    // With stretched anchors a width of 0 means as wide as the area; the height comes from the
    // size fitter below.
    content.SetSizeDelta({0.0f, 0.0f});
    auto& list = content.gameObject().AddComponent<platform::VerticalLayoutGroup>();
    list.padding = {.left = 40, .right = 40, .top = 10, .bottom = 10};
    list.spacing = 12.0f;
    list.childAlignment = platform::TextAnchor::UpperCenter;
    // Gives the content the height of its rows, gaps and padding, which is what there is to
    // scroll. Three rows of 180 make 10 + 3 * 180 + 2 * 12 + 10 = 584.
    content.gameObject().AddComponent<platform::ContentSizeFitter>().verticalFit =
        platform::ContentSizeFitter::FitMode::PreferredSize;
    scroll.SetContent(&content);
    return content;
}

// `top` counts downwards from the parent's upper edge, hence the minus sign on the position. A top
// of 120 with a height of 170 covers 120 to 290.
RectTransform& TopBand(RectTransform& parent, const char* name, float top, float height) {
    RectTransform& rect = platform::CreateUiObject(name, &parent);
    rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    rect.SetSizeDelta({0.0f, height});
    rect.SetAnchoredPosition({0.0f, -top});
    return rect;
}

// Returns only the value text, the one part that changes later.
Text& Balance(RectTransform& bar, const char* name, const char* icon, float x) {
    RectTransform& box = MenuArt::Box(bar, name, {x, 0.0f}, {300.0f, 90.0f});
    MenuArt::Fill(box, "ink").SetAlpha(0.8f);
    MenuArt::Icon(box, "Icon", icon, {-105.0f, 0.0f}, 3);
    return TextAt(box, "Value", {40.0f, 0.0f}, {200.0f, 90.0f}, MenuArt::kMedium, "paper");
}

void BuildBanner(RectTransform& body) {
    RectTransform& band = TopBand(body, "AdBanner", 120.0f, 170.0f);
    RectTransform& frame = MenuArt::Frame(band, "BannerFrame", {}, {kRowWidth, 170.0f}, "blue");
    MenuArt::Icon(frame, "CoinIcon", "icon_coin", {-420.0f, 10.0f}, 4);
    TextAt(frame, "Offer", {-130.0f, 25.0f}, {440.0f, 70.0f}, MenuArt::kMedium, "glow")
        .SetText("+20 COINS");
    TextAt(frame, "Note", {-130.0f, -40.0f}, {440.0f, 50.0f}, MenuArt::kSmall, "ice")
        .SetText("LOCAL TEST AD - 1 PER 21H");

    platform::Button& watch =
        MenuArt::MakeButton(frame, "WatchAdButton", "WATCH AD", {320.0f, 0.0f}, {320.0f, 120.0f},
                            "leaf", "jungle_deep", MenuArt::kSmall);
    // Both components sit on the band itself. The banner is handed the ad component and the
    // button's parts, so it doesn't have to search for them.
    auto& ad = band.gameObject().AddComponent<economy::RewardedAdsButton>();
    auto& banner = band.gameObject().AddComponent<economy::ShopAdBanner>();
    banner.rewardedAd = Handle<economy::RewardedAdsButton>(&ad);
    banner.watchButton = Handle<platform::Button>(&watch);
    banner.buttonImage = Handle<platform::Image>(watch.GetComponent<platform::Image>());
    // The caption is found by name and used without a check, so this relies on MakeButton creating
    // a child called "Label".
    banner.buttonText =
        Handle<Text>(watch.gameObject().transform().Find("Label")->GetComponent<Text>());
}

// The gift: hidden until something shows it (`ClaimRewardHandler::Show`), one grant per show.
void BuildGiftPanel(RectTransform& body) {
    RectTransform& panel = platform::CreateUiObject("GiftPanel", &body);
    panel.Stretch();
    // The group controls the visibility and input of the whole panel at once, so the panel object
    // can stay active while it is hidden.
    auto& group = panel.gameObject().AddComponent<platform::CanvasGroup>();
    RectTransform& dim = platform::CreateUiObject("Dim", &panel);
    dim.Stretch();
    MenuArt::Fill(dim, "ink").SetAlpha(0.75f);
    RectTransform& frame = MenuArt::Frame(panel, "GiftFrame", {}, {800.0f, 700.0f}, "slate");
    RectTransform& shine = MenuArt::Box(frame, "Shine", {0.0f, 120.0f}, {300.0f, 300.0f});
    MenuArt::Fill(shine, "glow").SetAlpha(0.35f);
    // The shine is decoration and takes no presses.
    shine.gameObject().GetComponent<platform::Image>()->SetRaycastTarget(false);
    MenuArt::Icon(frame, "GiftCoin", "icon_coin", {0.0f, 120.0f}, 8);
    TextAt(frame, "GiftTitle", {0.0f, -80.0f}, {700.0f, 80.0f}, MenuArt::kMedium, "glow",
           HorizontalAlign::Center)
        .SetText("A GIFT: +40 COINS");
    platform::Button& claim =
        MenuArt::MakeButton(frame, "ClaimGiftButton", "CLAIM", {0.0f, -230.0f}, {420.0f, 140.0f});
    auto& gift = panel.gameObject().AddComponent<economy::ClaimRewardHandler>();
    gift.canvasGroup = Handle<platform::CanvasGroup>(&group);
    gift.shineRect = Handle<RectTransform>(&shine);
    gift.touchableButton = Handle<platform::Button>(&claim);
    // Hidden from the first frame, before the handler starts.
    group.SetAlpha(0.0f);
    // Alpha only makes the panel invisible. Without these two settings the unseen claim button
    // could still be pressed, and the stretched panel would block the page beneath it.
    group.SetInteractable(false);
    group.SetBlocksRaycasts(false);
}

}  // namespace

// These names must match the template names that ShopUI holds as defaults. Weapon and consumable
// rows have separate names although they share a builder, because the lists choose a template by
// kind of item.
void RegisterShopTemplates() {
    platform::Templates::Register("ShopCategoryRow", BuildCategoryRow);
    platform::Templates::Register("ShopWeaponRow", BuildShopRow);
    platform::Templates::Register("ShopConsumableRow", BuildShopRow);
    platform::Templates::Register("EquipWeaponRow", BuildEquipRow);
    platform::Templates::Register("EquipUtilityRow", BuildEquipRow);
    platform::Templates::Register("EquipEmptyState", BuildEmptyState);
}

ShopUI& BuildShopScreen(RectTransform& body) {
    // One name stands for the whole set, since all the templates are registered together.
    // Whichever screen is built first registers them and the other skips it.
    if (!platform::Templates::Has("ShopWeaponRow")) {
        RegisterShopTemplates();
    }
    auto& shop = body.gameObject().AddComponent<ShopUI>();
    RectTransform& bar = TopBand(body, "Balances", 10.0f, 100.0f);
    // Two boxes of 300 centred at -170 and 170 leave a gap of 40 between them.
    shop.totalCoinsText = Handle<Text>(&Balance(bar, "Coins", "icon_coin", -170.0f));
    shop.totalGemsText = Handle<Text>(&Balance(bar, "Gems", "icon_gem", 170.0f));
    BuildBanner(body);

    RectTransform& area = platform::CreateUiObject("ShopList", &body);
    // The 310 clears what lies above the list: the balances cover 10 to 110 and the banner 120 to
    // 290, which leaves a gap of 20.
    area.Stretch(0.0f, 0.0f, 0.0f, 310.0f);
    shop.contentHolder = Handle<RectTransform>(&ScrollList(area));
    // Added last so that the panel lies over the balances, the banner and the list when it is
    // shown.
    BuildGiftPanel(body);
    return shop;
}

EquipUI& BuildEquipScreen(RectTransform& body) {
    if (!platform::Templates::Has("EquipWeaponRow")) {
        RegisterShopTemplates();
    }
    auto& equip = body.gameObject().AddComponent<EquipUI>();
    // The explicit reference return type matters: without it the lambda would return the content
    // by value, and the handles below need the real object.
    const auto section = [&](const char* name, const char* caption, float top,
                             float height) -> RectTransform& {
        RectTransform& title = TopBand(body, (std::string(name) + "Caption").c_str(), top, 70.0f);
        MenuArt::Label(title, caption, MenuArt::kMedium, HorizontalAlign::Center, "gold");
        // The list starts 80 below the section's top: 70 for the caption and a gap of 10.
        RectTransform& area = TopBand(body, name, top + 80.0f, height);
        return ScrollList(area);
    };
    // The weapon caption covers 10 to 80 and its list 90 to 910. The charm section follows at 920,
    // with its list from 1000 to 1600.
    equip.weaponContentHolder =
        Handle<RectTransform>(&section("WeaponList", "WEAPON", 10.0f, 820.0f));
    equip.utilityContentHolder =
        Handle<RectTransform>(&section("UtilityList", "CHARM", 920.0f, 600.0f));
    return equip;
}

}  // namespace ui
