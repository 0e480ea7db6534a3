/*
 * Pins down the text form of the save record: what SerializeStoreData writes and what
 * ParseStoreData accepts. Parsing is lenient inside a record, where a missing or mistyped field
 * falls back to its default and an unusable list entry is dropped. It is strict about the whole,
 * so text that is not one JSON object yields no record and a reason. Most tests compare against a
 * default StoreData with a few fields changed.
 */
#include "core/store_data_json.h"

#include <gtest/gtest.h>

namespace core {
namespace {

// The file's exact bytes: key order and spelling are part of the save format.
constexpr const char* kDefaultRecord =
    R"({"highScore":0,"totalCoins":0,"totalGems":0,"purchasedItems":[],)"
    R"("equippedWeapon":"woodsword","equippedUtility":"","selectedCharacter":0,)"
    R"("currentBiome":"jungle","currentTier":0,"shardProgressions":[)"
    R"({"biomeId":"jungle","collectedShards":0},{"biomeId":"dune","collectedShards":0},)"
    R"({"biomeId":"cave","collectedShards":0},{"biomeId":"magma","collectedShards":0}],)"
    R"("completedPhases":[],"prologueShown":false,"tutorialShown":false,"menuShown":false,)"
    R"("launchTracking":{"firstLaunchDate":"","lastLaunchDate":"","firstAppVersion":"",)"
    R"("lastAppVersion":""},"schemaVersion":0})";

TEST(StoreDataJson, DefaultRecordHasTheExactCompactBytes) {
    EXPECT_EQ(SerializeStoreData(StoreData{}), kDefaultRecord);
}

TEST(StoreDataJson, EveryFieldRoundTrips) {
    StoreData data;
    data.highScore = 57;
    // A negative balance must come back as it is; neither direction clamps it to zero.
    data.totalCoins = -3;
    data.totalGems = 2;
    data.purchasedItems = {{"woodsword", 1}, {"bomb", 4}};
    data.equippedUtility = "bomb";
    data.selectedCharacter = 2;
    data.currentBiome = "dune";
    data.currentTier = 1;
    // One entry stands in for the four default biomes, so a parser that added to the defaults
    // instead of replacing them would fail here.
    data.shardProgressions = {{"dune", 3}};
    data.completedPhases = {"phase-purchase"};
    data.prologueShown = data.tutorialShown = data.menuShown = true;
    data.launchTracking = {"2026-12-23T07:15:00.1234567Z", "2026-12-24T07:15:00.0000000Z", "0.1.0",
                           "0.2.0"};
    data.schemaVersion = 1;
    const auto parsed = ParseStoreData(SerializeStoreData(data));
    ASSERT_TRUE(parsed);
    // Comparing whole records also covers equippedWeapon, which keeps its default here.
    EXPECT_EQ(*parsed, data);
}

// An absent key and an empty list mean different things: the first leaves the default in place,
// the second replaces the four default shard entries with none.
TEST(StoreDataJson, MissingKeysKeepDefaultsAndAnEmptyShardListStaysEmpty) {
    const auto parsed = ParseStoreData(R"({"highScore":9,"shardProgressions":[]})");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->highScore, 9);
    EXPECT_TRUE(parsed->shardProgressions.empty());
    EXPECT_EQ(parsed->equippedWeapon, "woodsword");
    EXPECT_EQ(parsed->schemaVersion, 0);
}

// No value is converted to fit: "12" and 1.5 are not taken as ints, 99999999999 does not fit a
// 32-bit int, and 1 is not taken as a bool, nor true as an int. A list of the wrong type keeps its
// default as a whole. Only currentTier, menuShown and schemaVersion have usable values, so only
// they differ from a fresh record.
TEST(StoreDataJson, WrongTypesAndNullsKeepDefaultsWhileTheRestLoads) {
    const auto parsed = ParseStoreData(
        R"({"highScore":"12","totalCoins":1.5,"totalGems":99999999999,"purchasedItems":null,)"
        R"("equippedWeapon":null,"equippedUtility":7,"selectedCharacter":true,)"
        R"("currentBiome":["cave"],"currentTier":-1,"shardProgressions":null,)"
        R"("completedPhases":"phase-journey","prologueShown":1,"tutorialShown":null,)"
        R"("menuShown":true,"launchTracking":null,"schemaVersion":1})");
    ASSERT_TRUE(parsed);
    StoreData expected;
    expected.currentTier = -1;
    expected.menuShown = true;
    expected.schemaVersion = 1;
    EXPECT_EQ(*parsed, expected);
}

// The id decides whether an entry survives. Purchases without a string Id go, while "bomb" stays
// and its unreadable quantity becomes 0. The shard entry without a biomeId goes too, and the phase
// list keeps its strings in order.
TEST(StoreDataJson, UnreadableListEntriesAreDropped) {
    const auto parsed = ParseStoreData(
        R"({"purchasedItems":[{"quantity":2},{"Id":null,"quantity":1},{"Id":"bomb","quantity":"x"},3,null],)"
        R"("shardProgressions":[{"collectedShards":1},{"biomeId":"cave","collectedShards":2}],)"
        R"("completedPhases":["a",null,5,"b"],"launchTracking":{"firstLaunchDate":5,"lastAppVersion":"1.0"}})");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->purchasedItems, (std::vector<PurchasedItem>{{"bomb", 0}}));
    EXPECT_EQ(parsed->shardProgressions, (std::vector<ShardProgression>{{"cave", 2}}));
    EXPECT_EQ(parsed->completedPhases, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(parsed->launchTracking, (LaunchTracking{"", "", "", "1.0"}));
}

TEST(StoreDataJson, BadBytesInAStringAreReplacedInsteadOfFailingTheSave) {
    StoreData data;
    // The byte 0xff cannot occur in UTF-8. It is written as the replacement character, three bytes
    // long, so the rest of the record can still be saved.
    data.equippedUtility = "bomb\xff";
    const std::string text = SerializeStoreData(data);
    const auto parsed = ParseStoreData(text);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->equippedUtility, "bomb\xef\xbf\xbd");  // U+FFFD
}

TEST(StoreDataJson, TextThatIsNotARecordIsRejectedWithAReason) {
    // The text is a std::string because the binary case starts with a zero byte and needs its
    // length of 9 given explicitly. The truncated case stops after 80 bytes, right behind the key
    // "equippedWeapon" and before its colon. In the last case 0xc3 opens a two-byte character that
    // 0x28 cannot complete; unlike the writer, the parser refuses such bytes.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"whitespace", "  \n"},
        {"truncated", std::string(kDefaultRecord).substr(0, 80)},
        {"not json", "game data v0"},
        {"array", "[1,2,3]"},
        {"null", "null"},
        {"number", "42"},
        {"string", "\"{}\""},
        {"trailing garbage", "{}x"},
        {"binary", std::string("\x00\xff{\"a\":1}", 9)},
        {"bad utf-8 in a string", "{\"currentBiome\":\"\xc3\x28\"}"},
    };
    for (const auto& c : cases) {
        std::string reason;
        EXPECT_FALSE(ParseStoreData(c.text, &reason)) << c.name;
        EXPECT_FALSE(reason.empty()) << c.name;
    }
}

}  // namespace
}  // namespace core
