/*
 * Checks how a character sheet becomes live stats and how the equipped items' modifiers are laid
 * on top. The fixture puts the stat manager and the inventory on one object, with a database of
 * one weapon and one utility. InitializeStats does both the building and the applying, so a test
 * has to choose its equipment through Equip before calling it.
 */
#include "player/stat_manager.h"

#include <gtest/gtest.h>

#include "economy/inventory_manager.h"
#include "platform/log.h"
#include "run_test_env.h"
#include "stats/stat_names.h"

namespace player {
namespace {

std::shared_ptr<economy::Item> MakeItem(
    std::string id, bool consumable, std::vector<std::shared_ptr<const stats::StatModifier>> mods) {
    auto item = std::make_shared<economy::Item>();
    item->SetId(std::move(id));
    item->isConsumable = consumable;
    item->modifiers = std::move(mods);
    return item;
}

// Takes the stat name first, whereas the StatModifier constructor takes the value first.
std::shared_ptr<const stats::StatModifier> Mod(std::string stat, float value,
                                               stats::ModifierType type) {
    return std::make_shared<stats::StatModifier>(value, std::move(stat), type);
}

class StatManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto database = std::make_shared<economy::ItemDatabase>();
        // The unknown stat stands between two valid ones on purpose: attackRate can only change if
        // the manager goes on after skipping it.
        database->items = {
            MakeItem("blade", false,
                     {Mod("attackDamage", 1, stats::ModifierType::Flat),
                      Mod("nimbleness", 5, stats::ModifierType::Flat),  // no such stat
                      Mod("attackRate", 50, stats::ModifierType::Multiplicative)}),
            MakeItem("boots", true, {Mod("attackRate", 1, stats::ModifierType::Flat)}),
        };
        auto& object = platform::GameObject::Create("Managers");
        // Stays open until SetUp returns, so both components and the database are in place before
        // it closes.
        platform::BuildScope scope;
        stats = &object.AddComponent<StatManager>();
        inventory = &object.AddComponent<economy::InventoryManager>();
        inventory->itemDatabase = database;
    }

    // Writes straight into the saved data. Both items are marked as owned every time, so tests
    // differ only in what is equipped.
    void Equip(const char* weapon, const char* utility) {
        auto& data = core::GameManager::Data();
        data.purchasedItems = {{"blade", 1}, {"boots", 1}};
        data.equippedWeapon = weapon;
        data.equippedUtility = utility;
    }

    testing::RunEnv env;
    StatManager* stats = nullptr;
    economy::InventoryManager* inventory = nullptr;
};

TEST_F(StatManagerTest, BuildsTheEightStatsFromTheSheet) {
    Equip("", "");
    CharacterSheet sheet;
    sheet.maxHealth = 4;
    sheet.critChance = 7.5f;
    stats->InitializeStats(sheet);
    EXPECT_EQ(stats->GetAllStats().size(), 8u);
    for (std::string_view name : stats::StatNames::all) {
        ASSERT_NE(stats->GetStat(name), nullptr) << name;
        // With nothing equipped, the live value must equal the sheet's. StatValue is dereferenced,
        // so the sheet has to know every name in the list.
        EXPECT_FLOAT_EQ(stats->GetStat(name)->GetValue(), *sheet.StatValue(name));
    }
    EXPECT_EQ(stats->GetStat("maxHealth")->GetIntValue(), 4);
}

TEST_F(StatManagerTest, EquippedItemsApplyWeaponFirstAndSkipUnknownStats) {
    Equip("blade", "boots");
    CharacterSheet sheet;  // attackRate 2, attackDamage 1
    platform::LogCapture log;
    stats->InitializeStats(sheet);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Stat 'nimbleness' not found!"));
    // Flat modifiers add: 1 + 1 = 2. The attack rate below depends on order; with the utility
    // first it would be (2 + 1) * 1.5 = 4.5.
    EXPECT_FLOAT_EQ(stats->GetStat("attackDamage")->GetValue(), 2.0f);
    // Weapon's x1.5 before the utility's +1: 2 * 1.5 + 1.
    EXPECT_FLOAT_EQ(stats->GetStat("attackRate")->GetValue(), 4.0f);
}

TEST_F(StatManagerTest, ASecondBuildStartsFromFreshStats) {
    Equip("", "");
    CharacterSheet sheet;
    stats->InitializeStats(sheet);
    // A multiplicative value is a percentage on top, so 100 doubles the range from 0.5 to 1.0. The
    // second build must drop it, and the stat is looked up again because the earlier pointer may
    // belong to the old set.
    auto blessing = Mod("attackRange", 100, stats::ModifierType::Multiplicative);
    stats->GetStat("attackRange")->AddModifier(blessing);
    EXPECT_FLOAT_EQ(stats->GetStat("attackRange")->GetValue(), 1.0f);
    stats->InitializeStats(sheet);
    EXPECT_FLOAT_EQ(stats->GetStat("attackRange")->GetValue(), 0.5f);
}

TEST_F(StatManagerTest, RaisesStatsInitializedOnceAfterTheItems) {
    Equip("blade", "");
    float damageSeen = 0;
    int raised = 0;
    // The listener captures locals by reference, so it is removed with the same owner and key
    // before they go out of scope. Reading the damage inside it proves the order: 2 means the
    // blade's +1 was already applied.
    stats->StatsInitialized.Add(this, &raised, [&] {
        ++raised;
        damageSeen = stats->GetStat("attackDamage")->GetValue();
    });
    stats->InitializeStats(CharacterSheet{});
    stats->StatsInitialized.Remove(this, &raised);
    EXPECT_EQ(raised, 1);
    EXPECT_FLOAT_EQ(damageSeen, 2.0f);
}

TEST_F(StatManagerTest, AMissingStatIsLoggedAndAnswersNothing) {
    stats->InitializeStats(CharacterSheet{});
    platform::LogCapture log;
    EXPECT_EQ(stats->GetStat("luck"), nullptr);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Stat 'luck' not found!"));
    // Called on the class, not on `stats`; an unknown name yields the caller's fallback.
    EXPECT_FLOAT_EQ(StatManager::ValueOr("luck", 9.0f), 9.0f);
}

}  // namespace
}  // namespace player
