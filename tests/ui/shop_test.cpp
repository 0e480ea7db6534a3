#include <gtest/gtest.h>

#include <filesystem>

#include "core/game_manager.h"
#include "core/store_data_json.h"
#include "economy/inventory_manager.h"
#include "platform/persistence.h"
#include "platform/preferences.h"
#include "ui/equip_ui.h"
#include "ui/menu_game_env.h"
#include "ui/popup_factory.h"
#include "ui/shop_list_item.h"
#include "ui/shop_screens.h"
#include "ui/shop_ui.h"

namespace ui {
namespace {

using economy::CurrencyType;
using economy::Item;
using economy::ItemCategory;
using testing::Child;

// The id doubles as the display name, which is why the popup title can later be compared with
// "blade".
std::shared_ptr<Item> MakeItem(std::string id, std::shared_ptr<const ItemCategory> category,
                               int cost, bool consumable, bool hidden = false,
                               CurrencyType currency = CurrencyType::Coin) {
    auto item = std::make_shared<Item>();
    item->SetId(id);
    item->name = id;
    item->category = std::move(category);
    item->cost = cost;
    item->currency = currency;
    item->isConsumable = consumable;
    item->isHidden = hidden;
    item->sprite = "crate";
    return item;
}

// Late comes first in the list but has order 2, so it ends up last. TieB and TieA share order 1,
// and b1 appears before a1, so TieB leads. h1 is hidden and is left out.
TEST(ShopSectionsTest, CategoriesSortByOrderAndTiesKeepTheirFirstAppearance) {
    auto late = std::make_shared<ItemCategory>(ItemCategory{"Late", 2});
    auto tieA = std::make_shared<ItemCategory>(ItemCategory{"TieA", 1});
    auto tieB = std::make_shared<ItemCategory>(ItemCategory{"TieB", 1});
    const auto items =
        std::vector{MakeItem("l1", late, 1, false), MakeItem("b1", tieB, 1, false),
                    MakeItem("a1", tieA, 1, true),  MakeItem("h1", tieA, 1, true, true),
                    MakeItem("b2", tieB, 1, true),  MakeItem("l2", late, 1, true)};
    // Holds plain pointers, so items has to stay alive for as long as the view and its sections
    // are used.
    std::vector<const Item*> view;
    for (const auto& item : items) {
        view.push_back(item.get());
    }
    std::vector<std::string> seen;
    for (const ShopUI::Section& section : ShopUI::Sections(view)) {
        seen.push_back(section.category->name + ":");
        for (const Item* item : section.items) {
            seen.back() += item->Id() + ",";
        }
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"TieB:b1,b2,", "TieA:a1,", "Late:l1,l2,"}));
}

class ShopTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto weapons = std::make_shared<ItemCategory>(ItemCategory{"Weapons", 0});
        auto charms = std::make_shared<ItemCategory>(ItemCategory{"Charms", 1});
        auto database = std::make_shared<economy::ItemDatabase>();
        database->items = {MakeItem("stick", weapons, 0, false, true),
                           MakeItem("blade", weapons, 100, false),
                           MakeItem("axe", weapons, 5, false, false, CurrencyType::Gem),
                           MakeItem("tonic", charms, 30, true)};
        {
            platform::BuildScope scope;
            auto& inventory =
                platform::GameObject::Create("Inventory").AddComponent<economy::InventoryManager>();
            inventory.itemDatabase = database;
            inventory.coinIcon = "icon_coin";
            inventory.gemIcon = "icon_gem";
        }
        canvas_ = &platform::GameObject::Create("Canvas").AddComponent<platform::Canvas>();
    }
    platform::RectTransform& Body(const char* name) {
        platform::RectTransform& body = platform::CreateUiObject(name, &canvas_->rectTransform());
        body.Stretch();
        return body;
    }
    ShopUI& Shop() {
        platform::BuildScope scope;
        return BuildShopScreen(Body("ShopBody"));
    }
    EquipUI& Equip() {
        platform::BuildScope scope;
        return BuildEquipScreen(Body("GearBody"));
    }
    core::StoreData& data() { return env_.data(); }
    core::StoreData Saved() { return env_.Saved(); }
    /// The live row `name` under `holder` (rows replaced by a rebuild are skipped).
    static platform::GameObject* LiveRow(platform::RectTransform& holder, const std::string& name) {
        for (platform::Transform* child : holder.transform().children()) {
            if (child->gameObject().name() == name && !child->gameObject().isDestroying()) {
                return &child->gameObject();
            }
        }
        return nullptr;
    }
    static ShopListItem* ShopRow(ShopUI& shop, const std::string& id) {
        platform::GameObject* row = LiveRow(*shop.contentHolder, "ShopItem-" + id);
        return row ? row->GetComponent<ShopListItem>() : nullptr;
    }
    static EquipListItem* EquipRow(platform::RectTransform& holder, const std::string& id) {
        platform::GameObject* row = LiveRow(holder, "EquipItem-" + id);
        return row ? row->GetComponent<EquipListItem>() : nullptr;
    }

    testing::MenuGameEnv env_;
    platform::Handle<PopupFactory>& popups_ = env_.popups;
    platform::Canvas* canvas_ = nullptr;
};

TEST_F(ShopTest, TheListHasHeadersInOrderAndLeavesHiddenItemsOut) {
    ShopUI& shop = Shop();
    env_.Frames(2);
    std::vector<std::string> names;
    for (platform::Transform* child : shop.contentHolder->transform().children()) {
        names.push_back(child->gameObject().name());
    }
    // Weapons has order 0 and Charms 1, and items keep their database order within a category.
    // stick is hidden and gets no row.
    EXPECT_EQ(names, (std::vector<std::string>{"Category-Weapons", "ShopItem-blade", "ShopItem-axe",
                                               "Category-Charms", "ShopItem-tonic", "Spacer"}));
    ShopListItem* axe = ShopRow(shop, "axe");
    ASSERT_NE(axe, nullptr);
    EXPECT_EQ(axe->itemCost->text(), "5");
    EXPECT_EQ(axe->currencyIcon->sprite(), platform::Sprites::Load("icon_gem"));
}

TEST_F(ShopTest, AWeaponBoughtThroughThePopupShowsOwned) {
    data().totalCoins = 250;
    ShopUI& shop = Shop();
    env_.Frames(2);
    // blade is not a consumable, so the press only opens a confirmation; the coins go from 250 to
    // 150 when that is accepted.
    ShopRow(shop, "blade")->purchaseButton->Press();
    env_.Settle();
    ASSERT_EQ(popups_->OpenPopups().size(), 1u);
    Popup& popup = *popups_->OpenPopups().front();
    EXPECT_EQ(popup.titleText->text(), "blade");
    EXPECT_EQ(popup.primaryButtonText->text(), "100");
    EXPECT_EQ(data().totalCoins, 250) << "nothing is taken before the player confirms";
    popup.primaryButton->Press();
    env_.Settle();

    EXPECT_EQ(data().totalCoins, 150);
    EXPECT_EQ(Saved().totalCoins, 150);
    ASSERT_EQ(Saved().purchasedItems.size(), 1u);
    // Looked up again, because the purchase replaced the row that was pressed.
    ShopListItem* row = ShopRow(shop, "blade");
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->purchasedOverlay->activeSelf());
    EXPECT_FALSE(row->purchaseButton->interactable());
    // purchasedAlpha is given on a scale of 0 to 255 while colour channels run from 0 to 1, hence
    // the division.
    EXPECT_FLOAT_EQ(row->itemImage->color().a, row->purchasedAlpha / 255.0f);
    EXPECT_EQ(shop.totalCoinsText->text(), "150");
}

TEST_F(ShopTest, AConsumableBoughtThreeTimesShowsThreeAndChargesThrice) {
    data().totalCoins = 100;
    ShopUI& shop = Shop();
    EquipUI& equip = Equip();
    env_.Frames(2);
    for (int i = 0; i < 3; ++i) {
        // The row is found anew in each pass, since the purchase before it replaced the rows.
        // Three at 30 take 90 of the 100 coins and leave 10.
        ShopRow(shop, "tonic")->purchaseButton->Press();
        env_.Frames(1);
    }
    EXPECT_TRUE(popups_->OpenPopups().empty()) << "consumables need no confirmation";
    EXPECT_EQ(data().totalCoins, 10);
    // Repeated purchases raise the quantity of one entry instead of adding three entries.
    ASSERT_EQ(Saved().purchasedItems.size(), 1u);
    EXPECT_EQ(Saved().purchasedItems[0].quantity, 3);
    EXPECT_EQ(ShopRow(shop, "tonic")->itemOwned->text(), "x3");
    EXPECT_TRUE(ShopRow(shop, "tonic")->purchaseButton->interactable());
    // The equip screen was open all along and was never told directly, so it has to follow the
    // inventory by itself.
    EquipListItem* row = EquipRow(*equip.utilityContentHolder, "tonic");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->itemQuantity->text(), "x3");

    // The fourth is too dear: a notice, and nothing changes.
    ShopRow(shop, "tonic")->purchaseButton->Press();
    env_.Frames(1);
    ASSERT_EQ(popups_->OpenPopups().size(), 1u);
    EXPECT_EQ(popups_->OpenPopups().front()->titleText->text(), "Insufficient Funds");
    EXPECT_EQ(data().totalCoins, 10);
}

TEST_F(ShopTest, ConfirmingAfterTheRowWasRebuiltStillBuysOnce) {
    data().totalCoins = 500;
    ShopUI& shop = Shop();
    env_.Frames(2);
    ShopRow(shop, "blade")->purchaseButton->Press();
    env_.Settle();
    // Something else changes the inventory while the popup is open: every row is replaced.
    ShopRow(shop, "tonic")->purchaseButton->Press();
    env_.Frames(2);
    // Still one popup, because tonic is bought without a confirmation.
    ASSERT_EQ(popups_->OpenPopups().size(), 1u);
    // The row that opened this popup no longer exists, so the confirmation must not depend on it.
    // 500 less 30 for tonic and 100 for blade leaves 370.
    popups_->OpenPopups().front()->primaryButton->Press();
    env_.Settle();
    EXPECT_EQ(data().totalCoins, 500 - 30 - 100);
    EXPECT_TRUE(ShopRow(shop, "blade")->purchasedOverlay->activeSelf());
}

TEST_F(ShopTest, AHiddenOwnedItemIsListedAndEquippingMovesTheMarkerAndSaves) {
    // Ownership is set before the screen is built. The shop leaves stick out as hidden, but the
    // equip screen has to list it because it is owned.
    data().purchasedItems = {{"stick", 1}, {"blade", 1}};
    data().equippedWeapon = "stick";
    EquipUI& equip = Equip();
    env_.Frames(2);
    platform::RectTransform& weapons = *equip.weaponContentHolder;
    ASSERT_NE(EquipRow(weapons, "stick"), nullptr);
    EXPECT_TRUE(EquipRow(weapons, "stick")->isSelected());
    EXPECT_TRUE(EquipRow(weapons, "stick")->equippedHolder->activeSelf());
    // No charm is owned, so the utility list shows its empty state in place of rows.
    EXPECT_NE(LiveRow(*equip.utilityContentHolder, "EquipEmptyState"), nullptr);

    EquipRow(weapons, "blade")->equipButton->Press();
    // One frame after the press the choice is in the file, and the marker has moved from stick to
    // blade, so only one weapon carries it.
    env_.Frames(1);
    EXPECT_EQ(Saved().equippedWeapon, "blade");
    EXPECT_TRUE(EquipRow(weapons, "blade")->equippedHolder->activeSelf());
    EXPECT_FALSE(EquipRow(weapons, "stick")->equippedHolder->activeSelf());
    EXPECT_EQ(equip.selectedWeapon(), EquipRow(weapons, "blade"));
}

TEST_F(ShopTest, AFailedEquipKeepsTheMarker) {
    data().purchasedItems = {{"stick", 1}, {"blade", 1}};
    data().equippedWeapon = "stick";
    EquipUI& equip = Equip();
    env_.Frames(2);
    platform::RectTransform& weapons = *equip.weaponContentHolder;
    // Pointers are kept on purpose here: the test needs the very rows that exist before the item
    // is removed.
    EquipListItem* stick = EquipRow(weapons, "stick");
    EquipListItem* blade = EquipRow(weapons, "blade");
    // The blade goes while the page is not listening, so its row stays behind.
    equip.SetEnabled(false);
    economy::InventoryManager::Instance()->RemoveItem("blade", 1);
    equip.SetEnabled(true);
    // No frame runs between removal and press, so the row still offers an item that is no longer
    // owned. The equip fails, and both the saved choice and the marker must stay with stick.
    blade->equipButton->Press();
    EXPECT_EQ(data().equippedWeapon, "stick");
    EXPECT_TRUE(stick->isSelected());
    EXPECT_TRUE(stick->equippedHolder->activeSelf());
    EXPECT_FALSE(blade->isSelected());
}

}  // namespace
}  // namespace ui
