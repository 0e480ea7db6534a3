/*
 * Tests buying, removing and equipping items against a real GameManager and a save file in a
 * temporary folder. Balances, owned items and equipped slots live in the GameManager's record;
 * InventoryManager changes that record, saves it, then notifies its listeners. The tests therefore
 * look at both the live record, through data(), and the file on disk, through Saved(). The
 * fixture's catalogue has one item for each mix of currency and kind, and a last test checks the
 * catalogue's lookup by itself.
 */
#include "economy/inventory_manager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

#include "core/game_manager.h"
#include "core/store_data_json.h"
#include "platform/log.h"
#include "platform/objects.h"
#include "platform/persistence.h"
#include "platform/preferences.h"

namespace economy {
namespace {

// The id doubles as the display name, which is why log messages in these tests can be matched by
// id.
std::shared_ptr<Item> MakeItem(std::string id, CurrencyType currency, int cost, bool consumable,
                               std::vector<std::shared_ptr<const stats::StatModifier>> mods = {}) {
    auto item = std::make_shared<Item>();
    item->SetId(id);
    item->name = id;
    item->currency = currency;
    item->cost = cost;
    item->isConsumable = consumable;
    item->modifiers = std::move(mods);
    return item;
}

class InventoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Start from an empty folder, so no save left by an earlier test is picked up.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // The path is set before the GameManager exists, so that its reads and writes go to the
        // test folder.
        platform::DataFolder::SetPath(folder.string());
        platform::Preferences::Reset();
        auto& bootables = platform::GameObject::Create("Bootables");
        platform::DontDestroyOnLoad(bootables);
        bootables.AddComponent<core::GameManager>();

        auto database = std::make_shared<ItemDatabase>();
        // Non-consumables such as sword and axe go to the weapon slot and are owned once;
        // consumables such as potion and charm go to the utility slot and stack.
        database->items = {MakeItem("sword", CurrencyType::Coin, 100, false),
                           MakeItem("axe", CurrencyType::Gem, 5, false),
                           MakeItem("potion", CurrencyType::Coin, 30, true),
                           MakeItem("charm", CurrencyType::Gem, 2, true)};
        auto& object = platform::GameObject::Create("Inventory");
        // The scope lasts until SetUp returns, so the database is assigned while it is still open.
        // Keep the assignment inside it.
        platform::BuildScope scope;
        inventory = &object.AddComponent<InventoryManager>();
        inventory->itemDatabase = database;
    }
    void TearDown() override {
        platform::Preferences::Reset();
        // The overload taking an error code does not throw for file system errors, so a failed
        // clean-up does not fail the test.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    core::StoreData& data() { return core::GameManager::Data(); }
    /// The save record as written to disk.
    core::StoreData Saved() {
        const auto read = platform::ReadTextFile((folder / "game.dat").string());
        auto parsed = core::ParseStoreData(read.text);
        // Text that does not parse gives a default record: zero balances, nothing owned and
        // "woodsword" equipped.
        return parsed ? *parsed : core::StoreData{};
    }
    // Writes to the live record only; nothing is saved and no listener is told until the manager
    // makes its next change.
    void SetBalances(int coins, int gems) {
        data().totalCoins = coins;
        data().totalGems = gems;
    }

    // The process id keeps test programs that run at the same time out of each other's folders.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tilerun-economy-" + std::to_string(::getpid()));
    platform::ScopedRuntime runtime;
    InventoryManager* inventory = nullptr;
    int notifications = 0;
};

TEST_F(InventoryTest, PurchasesCheckTheRightBalanceAndTakeThePrice) {
    const struct {
        const char* id;
        int coins;
        int gems;
        bool bought;
        int coinsAfter;
        int gemsAfter;
    } cases[] = {
        {"sword", 100, 0, true, 0, 0},     // an exact balance is enough
        {"sword", 99, 50, false, 99, 50},  // gems do not pay for a coin item
        {"axe", 1000, 4, false, 1000, 4}, {"axe", 0, 9, true, 0, 4}, {"charm", 0, 2, true, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id + std::string(" with ") + std::to_string(c.coins) + "/" +
                     std::to_string(c.gems));
        // Ids repeat between the cases, so earlier purchases are wiped. The list is edited
        // directly here, and ValidatePurchasedItems then brings the manager in line with it.
        data().purchasedItems.clear();
        inventory->ValidatePurchasedItems();
        SetBalances(c.coins, c.gems);
        // A new capture for each case keeps a warning from an earlier one from satisfying the
        // check below.
        platform::LogCapture log;
        EXPECT_EQ(inventory->AddItem(c.id, 1), c.bought);
        EXPECT_EQ(data().totalCoins, c.coinsAfter);
        EXPECT_EQ(data().totalGems, c.gemsAfter);
        EXPECT_EQ(inventory->IsItemPurchased(c.id), c.bought);
        if (!c.bought) {
            EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "[Inventory] Not enough"));
        } else {
            // A completed purchase must already be on disk when AddItem returns, with both the new
            // balance and the item.
            EXPECT_EQ(Saved().totalCoins, c.coinsAfter);
            EXPECT_EQ(Saved().purchasedItems.size(), 1u);
        }
    }
}

TEST_F(InventoryTest, NotEnoughCurrencyNamesTheCurrencyAndTheItem) {
    SetBalances(0, 0);
    platform::LogCapture log;
    EXPECT_FALSE(inventory->AddItem("axe", 1));
    EXPECT_TRUE(
        log.Contains(platform::LogLevel::Warning, "[Inventory] Not enough Gem to buy axe."));
}

TEST_F(InventoryTest, ConsumablesStackAndWeaponsStayAtOne) {
    SetBalances(1000, 0);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(inventory->AddItem("potion", 1));
    }
    core::PurchasedItem owned;
    ASSERT_TRUE(inventory->TryGetPurchasedItem("potion", owned));
    EXPECT_EQ(owned.quantity, 3);
    // Three purchases at 30 each leave 910 coins.
    EXPECT_EQ(data().totalCoins, 1000 - 3 * 30);

    ASSERT_TRUE(inventory->AddItem("sword", 1));
    ASSERT_TRUE(inventory->AddItem("sword", 1));  // charged again, still one sword
    ASSERT_TRUE(inventory->TryGetPurchasedItem("sword", owned));
    EXPECT_EQ(owned.quantity, 1);
    // Two charges of 100 for the sword bring 910 down to 710, although only one sword is owned.
    EXPECT_EQ(data().totalCoins, 1000 - 90 - 200);

    // The list keeps the order of first purchase, and buying again updates the existing entry
    // instead of adding another.
    const auto saved = Saved().purchasedItems;
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[0], (core::PurchasedItem{"potion", 3}));
    EXPECT_EQ(saved[1], (core::PurchasedItem{"sword", 1}));
}

TEST_F(InventoryTest, QuantitiesAndBalancesHoldAtTheIntsTop) {
    constexpr int kTop = std::numeric_limits<int>::max();
    SetBalances(1000, 10);
    // One below the largest int, so adding 5 would overflow; the quantity must stop at the top
    // instead of wrapping to a negative number.
    data().purchasedItems = {{"potion", kTop - 1}};
    inventory->ValidatePurchasedItems();
    ASSERT_TRUE(inventory->AddItem("potion", 5));
    core::PurchasedItem owned;
    ASSERT_TRUE(inventory->TryGetPurchasedItem("potion", owned));
    EXPECT_EQ(owned.quantity, kTop);
    EXPECT_EQ(Saved().purchasedItems.at(0).quantity, kTop);

    // The argument is an amount to add. The purchase left 970 coins, so adding the largest int has
    // to stop at the top.
    core::GameManager::Instance()->UpdateTotalCoins(kTop, "test");
    EXPECT_EQ(data().totalCoins, kTop);
    // The first call takes 10 gems to 10 above the smallest int; taking away another 100 would
    // pass the bottom, so the balance stops there.
    core::GameManager::Instance()->UpdateTotalGems(std::numeric_limits<int>::min(), "test");
    core::GameManager::Instance()->UpdateTotalGems(-100, "test");
    EXPECT_EQ(data().totalGems, std::numeric_limits<int>::min());
}

TEST_F(InventoryTest, AConsumableBoughtWithoutUnitsIsRefusedUncharged) {
    SetBalances(1000, 10);
    // The price is charged per purchase, not per unit: two potions for 30 coins, hence the 1000 -
    // 30 below.
    ASSERT_TRUE(inventory->AddItem("potion", 2));
    for (const int quantity : {0, -1, -5}) {
        SCOPED_TRACE(quantity);
        platform::LogCapture log;
        EXPECT_FALSE(inventory->AddItem("potion", quantity));
        EXPECT_TRUE(log.Contains(platform::LogLevel::Warning,
                                 "[Inventory] Cannot buy potion: quantity must be at least 1."));
        core::PurchasedItem owned;
        ASSERT_TRUE(inventory->TryGetPurchasedItem("potion", owned));
        // A refusal leaves both the two units already owned and the balance alone.
        EXPECT_EQ(owned.quantity, 2);
        EXPECT_EQ(data().totalCoins, 1000 - 30);
    }
    // Nor is a first purchase of no units recorded as owned.
    EXPECT_FALSE(inventory->AddItem("charm", 0));
    EXPECT_FALSE(inventory->IsItemPurchased("charm"));
    EXPECT_EQ(data().totalGems, 10);
    // A weapon is owned once whatever the quantity says.
    EXPECT_TRUE(inventory->AddItem("sword", 0));
    core::PurchasedItem sword;
    ASSERT_TRUE(inventory->TryGetPurchasedItem("sword", sword));
    EXPECT_EQ(sword.quantity, 1);
}

TEST_F(InventoryTest, RemovingUnitsSavesAndNeverRefunds) {
    SetBalances(1000, 0);
    ASSERT_TRUE(inventory->AddItem("potion", 3));
    const int coins = data().totalCoins;
    inventory->RemoveItem("potion", 1);
    core::PurchasedItem owned;
    ASSERT_TRUE(inventory->TryGetPurchasedItem("potion", owned));
    EXPECT_EQ(owned.quantity, 2);
    EXPECT_EQ(Saved().purchasedItems.at(0).quantity, 2);

    // With the file deleted, its reappearance would reveal a save, so this shows that removing
    // zero units writes nothing.
    std::filesystem::remove(folder / "game.dat");
    inventory->RemoveItem("potion", 0);
    EXPECT_FALSE(std::filesystem::exists(folder / "game.dat"));  // nothing happened, no save

    // Asking for more than the 2 units left removes the entry altogether instead of leaving a
    // negative quantity.
    inventory->RemoveItem("potion", 5);
    EXPECT_FALSE(inventory->IsItemPurchased("potion"));
    EXPECT_TRUE(Saved().purchasedItems.empty());
    EXPECT_EQ(data().totalCoins, coins);
}

// An item that is no longer owned cannot stay equipped. The two slots recover differently: utility
// becomes empty, while the weapon slot returns to the default record's weapon.
TEST_F(InventoryTest, RemovingTheLastUnitEmptiesTheSlotsThatNameIt) {
    SetBalances(1000, 100);
    ASSERT_TRUE(inventory->AddItem("sword", 1));
    ASSERT_TRUE(inventory->AddItem("potion", 2));
    ASSERT_TRUE(inventory->EquipItem("sword"));
    ASSERT_TRUE(inventory->EquipItem("potion"));

    inventory->RemoveItem("potion", 1);  // one unit left: still equipped
    EXPECT_EQ(Saved().equippedUtility, "potion");
    inventory->RemoveItem("potion", 1);
    EXPECT_EQ(data().equippedUtility, "");
    EXPECT_EQ(Saved().equippedUtility, "");
    EXPECT_EQ(inventory->GetEquippedUtilityItem(), nullptr);

    inventory->RemoveItem("sword", 1);
    EXPECT_EQ(Saved().equippedWeapon, core::StoreData{}.equippedWeapon);
}

// The caller never names a slot: EquipItem picks it from the item's kind, so a weapon and a
// utility can be equipped side by side, and a second weapon pushes out the first.
TEST_F(InventoryTest, EquipFillsTheSlotOfTheItemsKind) {
    SetBalances(1000, 100);
    ASSERT_TRUE(inventory->AddItem("sword", 1));
    ASSERT_TRUE(inventory->AddItem("axe", 1));
    ASSERT_TRUE(inventory->AddItem("potion", 1));

    EXPECT_TRUE(inventory->EquipItem("sword"));
    EXPECT_TRUE(inventory->EquipItem("potion"));
    EXPECT_EQ(inventory->GetEquippedWeapon(), "sword");
    EXPECT_EQ(inventory->GetEquippedUtility(), "potion");
    EXPECT_EQ(Saved().equippedWeapon, "sword");
    EXPECT_EQ(Saved().equippedUtility, "potion");

    EXPECT_TRUE(inventory->EquipItem("axe"));  // replaces the first weapon
    EXPECT_EQ(inventory->GetEquippedWeaponItem()->Id(), "axe");
    EXPECT_EQ(Saved().equippedWeapon, "axe");

    inventory->UnequipItem("potion");
    EXPECT_EQ(inventory->GetEquippedUtility(), "");
    EXPECT_EQ(inventory->GetEquippedUtilityItem(), nullptr);
    EXPECT_EQ(Saved().equippedUtility, "");
    // The axe is equipped at this point. The slot ends up empty, not at the default weapon as it
    // does when the equipped weapon is removed.
    inventory->UnequipItem("sword");  // clears the weapon slot whatever it holds
    EXPECT_EQ(Saved().equippedWeapon, "");
}

TEST_F(InventoryTest, UnknownAndUnownedIdsAreLoggedAndChangeNothing) {
    SetBalances(1000, 100);
    // A full copy, so the comparison at the end catches a change to any compared field, not just
    // the balances.
    const core::StoreData before = data();
    int raised = 0;
    // The event is static and the callback refers to a local variable, so it has to be removed
    // before the test returns.
    InventoryManager::OnInventoryUpdated.Add(this, &raised, [&raised] { ++raised; });
    platform::LogCapture log;

    EXPECT_FALSE(inventory->AddItem("ghost", 1));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error,
                             "[Inventory] Attempted to purchase invalid item: ghost"));
    EXPECT_FALSE(inventory->EquipItem("sword"));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning,
                             "[Inventory] Cannot equip sword: Item not purchased."));
    // An empty id is treated like an unknown one: each lookup or action given it reports failure.
    EXPECT_FALSE(inventory->EquipItem(""));
    inventory->RemoveItem("ghost", 1);
    inventory->UnequipItem("ghost");
    EXPECT_FALSE(inventory->CanAfford("ghost"));
    EXPECT_FALSE(inventory->IsItemPurchased(""));
    EXPECT_EQ(inventory->GetItemById(""), nullptr);

    EXPECT_EQ(data(), before);
    EXPECT_EQ(raised, 0);
    InventoryManager::OnInventoryUpdated.Remove(this, &raised);
}

TEST_F(InventoryTest, ASaveNamingARetiredItem) {
    // Owned and equipped in an old save, no longer in the catalogue.
    data().purchasedItems.push_back({"retired", 1});
    data().equippedWeapon = "retired";
    // The slot still holds the id, but the item lookup finds nothing in the catalogue, so callers
    // must expect null even when a weapon is named.
    EXPECT_EQ(inventory->GetEquippedWeaponItem(), nullptr);
    platform::LogCapture log;
    // Owned but unknown is logged as an error, whereas known but unowned is only a warning.
    EXPECT_FALSE(inventory->EquipItem("retired"));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error,
                             "[Inventory] Cannot equip retired: Item not found."));

    // Validation drops owned entries whose id the catalogue does not have.
    inventory->ValidatePurchasedItems();
    EXPECT_FALSE(inventory->IsItemPurchased("retired"));
    EXPECT_TRUE(data().purchasedItems.empty());
}

TEST_F(InventoryTest, EveryChangeNotifiesAfterSaving) {
    SetBalances(1000, 100);
    std::vector<std::string> seen;
    // The callback reads the file, not the live record, so each entry proves what was already
    // saved when the listener was called.
    InventoryManager::OnInventoryUpdated.Add(this, &seen, [this, &seen] {
        seen.push_back(Saved().equippedWeapon + "|" +
                       std::to_string(Saved().purchasedItems.size()));
    });
    inventory->AddItem("sword", 1);
    inventory->EquipItem("sword");
    inventory->UnequipItem("sword");
    inventory->RemoveItem("sword", 1);
    InventoryManager::OnInventoryUpdated.Remove(this, &seen);
    // Buying leaves the default weapon in place, equipping names the sword, unequipping empties
    // the slot. The final removal finds the sword unequipped, so the slot stays empty and does not
    // return to "woodsword".
    EXPECT_EQ(seen, (std::vector<std::string>{"woodsword|1", "sword|1", "|1", "|0"}));
}

TEST(ItemDatabaseTest, TheFirstItemOfAnIdWins) {
    ItemDatabase database;
    database.items = {MakeItem("twin", CurrencyType::Coin, 1, false),
                      MakeItem("twin", CurrencyType::Gem, 2, false)};
    // No manager is involved here, so the test calls Initialize itself before it looks up ids. The
    // second "twin" stays in the list, but lookup gives the first, with cost 1.
    database.Initialize();
    ASSERT_NE(database.GetItemById("twin"), nullptr);
    EXPECT_EQ(database.GetItemById("twin")->cost, 1);
    EXPECT_FALSE(database.ContainsItem(""));
    EXPECT_FALSE(database.ContainsItem("other"));
}

}  // namespace
}  // namespace economy
