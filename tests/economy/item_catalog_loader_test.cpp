/*
 * Checks the loader that turns the item catalogue's JSON into an ItemDatabase, first on the
 * catalogue in the source tree and then on small inline texts. Load reads a file and Parse takes
 * text plus a name to use in messages. Errors mean no database is returned and are collected in a
 * list, each naming the file and the field. An unknown stat is milder: it gives a warning and
 * costs only that modifier.
 */
#include "economy/item_catalog_loader.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/sprites.h"

namespace economy {
namespace {

TEST(ItemCatalogLoaderTest, TheShippedCatalogueLoads) {
    std::vector<std::string> errors;
    auto database = ItemCatalogLoader::Load(
        std::string(TILERUN_SOURCE_DIR) + "/assets/items/items.json", errors);
    // The first error is printed on failure; the check for an empty list keeps front() from being
    // called on nothing.
    ASSERT_TRUE(database) << (errors.empty() ? "" : errors.front());
    const Item* sword = database->GetItemById("woodsword");
    ASSERT_NE(sword, nullptr);
    EXPECT_FALSE(sword->isConsumable);
    EXPECT_EQ(sword->cost, 0);
    // Both slots and both currencies are on sale.
    std::set<std::pair<bool, CurrencyType>> kinds;
    for (const auto& item : database->items) {
        // Hidden items are left out of the count, since they do not show that a kind is on sale.
        if (!item->isHidden) {
            kinds.insert({item->isConsumable, item->currency});
        }
        EXPECT_NE(item->category, nullptr) << item->Id();
    }
    // The set holds distinct pairs of kind and currency, so 4 means that all 2 x 2 combinations
    // occur, such as a consumable priced in gems.
    EXPECT_EQ(kinds.size(), 4u);
}

TEST(ItemCatalogLoaderTest, EveryShippedItemHasArtThatLoads) {
    // Sprite names in the catalogue are resolved against this root, so it has to be set before the
    // first sprite is loaded.
    platform::Sprites::SetRoot(TILERUN_SOURCE_DIR "/assets");
    std::vector<std::string> errors;
    auto database = ItemCatalogLoader::Load(
        std::string(TILERUN_SOURCE_DIR) + "/assets/items/items.json", errors);
    ASSERT_TRUE(database);
    for (const auto& item : database->items) {
        // Checked separately from loading, so an item with no sprite name can be told from one
        // whose art cannot be loaded.
        EXPECT_FALSE(item->sprite.empty()) << item->Id();
        EXPECT_NE(platform::Sprites::Load(item->sprite), nullptr) << item->Id();
    }
}

// The multiplicative modifier comes first in the text and must stay first, so the loader may not
// group or sort by type. The negative flat value shows that a modifier may lower a stat.
TEST(ItemCatalogLoaderTest, ModifiersKeepTheirOrderTypeAndValue) {
    std::vector<std::string> errors;
    auto database = ItemCatalogLoader::Parse(R"({"categories":[{"name":"W","order":2}],
        "items":[{"id":"a","name":"A","category":"W","currency":"Gem","cost":3,
                  "modifiers":[{"affectedStat":"attackRate","type":"Multiplicative","value":10},
                               {"affectedStat":"attackRate","type":"Flat","value":-0.5}]}]})",
                                             "test.json", errors);
    ASSERT_TRUE(database) << (errors.empty() ? "" : errors.front());
    const Item* item = database->GetItemById("a");
    ASSERT_EQ(item->modifiers.size(), 2u);
    EXPECT_EQ(item->modifiers[0]->type, stats::ModifierType::Multiplicative);
    EXPECT_FLOAT_EQ(item->modifiers[1]->value, -0.5f);
    EXPECT_EQ(item->currency, CurrencyType::Gem);
    EXPECT_EQ(item->category->order, 2);
}

TEST(ItemCatalogLoaderTest, BadRecordsNameTheirFileAndField) {
    // Each expected text is only part of a message, so the parser's own wording after "(file)" is
    // left open. A misspelt key such as "cots" is an error, not ignored. For a repeated id the
    // message names the later item, items[1]. The value 1e300 is valid JSON but far beyond what a
    // float can hold.
    const struct {
        const char* json;
        const char* expected;
    } cases[] = {
        {"[]", "test.json: (file): not a JSON object"},
        {"{not json", "test.json: (file)"},
        {R"({"categories":[],"items":[{"name":"A","currency":"Coin"}]})", "items[0].id: missing"},
        {R"({"categories":[{"name":"W"}],"items":[{"id":"a","name":"A","category":"X","currency":"Coin"}]})",
         "items[0].category: unknown category 'X'"},
        {R"({"categories":[{"name":"W"}],"items":[{"id":"a","name":"A","category":"W","currency":"Gold"}]})",
         "items[0].currency: must be Coin or Gem"},
        {R"({"categories":[{"name":"W"}],"items":[{"id":"a","name":"A","category":"W","currency":"Coin","cost":-4}]})",
         "items[0].cost"},
        {R"({"categories":[{"name":"W"}],"items":[{"id":"a","name":"A","category":"W","currency":"Coin",
            "cots":5}]})",
         "items[0].cots: unknown field"},
        {R"({"categories":[{"name":"W"}],"items":[{"id":"a","name":"A","category":"W","currency":"Coin"},
            {"id":"a","name":"B","category":"W","currency":"Coin"}]})",
         "items[1].id: used twice: 'a'"},
        {R"({"categories":[{"name":"W"}],"items":[{"id":"a","name":"A","category":"W","currency":"Coin",
            "modifiers":[{"affectedStat":"maxHealth","type":"Percent","value":1}]}]})",
         "items[0].modifiers[0].type"},
        {R"({"categories":[{"name":"W"}],"items":[{"id":"a","name":"A","category":"W","currency":"Coin",
            "modifiers":[{"affectedStat":"maxHealth","type":"Flat","value":1e300}]}]})",
         "items[0].modifiers[0].value: must be a number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        std::vector<std::string> errors;
        EXPECT_FALSE(ItemCatalogLoader::Parse(c.json, "test.json", errors));
        ASSERT_FALSE(errors.empty());
        bool found = false;
        // One bad text may give several errors: the item without an id has no category either. The
        // expected message may therefore be anywhere in the list.
        for (const auto& error : errors) {
            found = found || error.find(c.expected) != std::string::npos;
        }
        EXPECT_TRUE(found) << errors.front();
    }
}

// An unknown stat is forgiven, while an unknown modifier type, tested above, rejects the whole
// catalogue.
TEST(ItemCatalogLoaderTest, AnUnknownStatSkipsOnlyThatModifierWithAWarning) {
    const char* json = R"({"categories":[{"name":"W"}],"items":[
        {"id":"a","name":"A","category":"W","currency":"Coin","modifiers":[
            {"affectedStat":"attackDamagee","type":"Flat","value":1},
            {"affectedStat":"maxHealth","type":"Flat","value":2}]},
        {"id":"b","name":"B","category":"W","currency":"Coin"}]})";
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
    // The warnings list is an optional argument; the other tests leave it out.
    auto database = ItemCatalogLoader::Parse(json, "test.json", errors, &warnings);
    ASSERT_TRUE(database) << errors.front();
    EXPECT_TRUE(errors.empty());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("test.json: items[0].modifiers[0].affectedStat: unknown stat"),
              std::string::npos)
        << warnings[0];
    ASSERT_EQ(database->items.size(), 2u);
    const Item* item = database->GetItemById("a");
    ASSERT_NE(item, nullptr);
    // Of the two modifiers only the valid one remains, and it moves up to index 0.
    ASSERT_EQ(item->modifiers.size(), 1u);
    EXPECT_EQ(item->modifiers[0]->affectedStat, "maxHealth");
}

TEST(ItemCatalogLoaderTest, AMissingFileIsOneError) {
    std::vector<std::string> errors;
    EXPECT_FALSE(ItemCatalogLoader::Load("/nonexistent/items.json", errors));
    // A file that cannot be read must stop there, without further errors from parsing text that
    // was never loaded.
    ASSERT_EQ(errors.size(), 1u);
}

}  // namespace
}  // namespace economy
