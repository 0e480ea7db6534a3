/*
 * Checks how a Stat turns its base value and a list of shared modifiers into a reading. Modifiers
 * are applied one after another in the order they were added, each step rounding the running value
 * to hundredths, and the result can be read as float, int or bool. Removal goes by the modifier's
 * address, so a test keeps the shared pointer of a modifier it means to take off again.
 */
#include "stats/stat.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

namespace stats {
namespace {

std::shared_ptr<const StatModifier> Mod(float value, ModifierType type) {
    return std::make_shared<StatModifier>(value, "attackDamage", type);
}

TEST(StatTest, ModifiersApplyInTheOrderTheyWereAdded) {
    using enum ModifierType;
    const struct {
        const char* name;
        float base;
        // Percentages are whole numbers: 50 Multiplicative turns 3 into 4.5. Additive takes its
        // share from the base, so two of 10 on 3 give 3 + 0.3 + 0.3 = 3.6, where compounding would
        // give 3.63.
        std::vector<std::pair<float, ModifierType>> modifiers;
        float expected;
    } cases[] = {
        {"none", 2.0f, {}, 2.0f},
        {"flat then multiplicative", 2.0f, {{1, Flat}, {50, Multiplicative}}, 4.5f},
        {"multiplicative then flat", 2.0f, {{50, Multiplicative}, {1, Flat}}, 4.0f},
        {"additive twice adds on the base", 3.0f, {{10, Additive}, {10, Additive}}, 3.6f},
        {"multiplicative compounds", 100.0f, {{10, Multiplicative}, {10, Multiplicative}}, 121.0f},
        {"additive on a small base", 0.5f, {{10, Additive}}, 0.55f},
        {"multiplicative on 3", 3.0f, {{10, Multiplicative}}, 3.3f},
        {"negative flat", 1.0f, {{-2.5f, Flat}}, -1.5f},
        {"an unknown type is skipped", 2.0f, {{5, static_cast<ModifierType>(7)}}, 2.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Stat stat(c.base);
        for (const auto& [value, type] : c.modifiers) {
            stat.AddModifier(Mod(value, type));
        }
        EXPECT_FLOAT_EQ(stat.GetValue(), c.expected);
        EXPECT_FLOAT_EQ(stat.baseValue(), c.base);
    }
}

TEST(StatTest, EachStepRoundsToHundredthsWithHalvesToEven) {
    const struct {
        float input;
        // 0.125 and 0.375 are exact in binary and so are true ties: 12.5 hundredths go to the even
        // 12, 37.5 to the even 38. The floats nearest to 1.005 and 2.675 lie just below those
        // numbers, so they round down without being ties.
        float expected;
    } cases[] = {{0.125f, 0.12f}, {0.375f, 0.38f},   {1.005f, 1.0f},
                 {2.675f, 2.67f}, {-0.125f, -0.12f}, {3.14159f, 3.14f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_FLOAT_EQ(StatModifier::Round(c.input), c.expected);
        // A flat 0 still rounds the running value.
        Stat stat(c.input);
        stat.AddModifier(Mod(0.0f, ModifierType::Flat));
        EXPECT_FLOAT_EQ(stat.GetValue(), c.expected);
    }
}

TEST(StatTest, IntegerAndBooleanReadings) {
    const struct {
        float value;
        // Rounds down rather than towards zero, so -0.5 reads as -1. The boolean asks whether the
        // value is above zero, not whether the integer is: 0.5 is true although it reads as 0.
        int asInt;
        bool asBool;
    } cases[] = {
        {3.99f, 3, true}, {0.5f, 0, true}, {-0.5f, -1, false}, {0.0f, 0, false}, {3.3f, 3, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        Stat stat(c.value);
        EXPECT_EQ(stat.GetIntValue(), c.asInt);
        EXPECT_EQ(stat.GetBoolValue(), c.asBool);
    }
}

TEST(StatTest, IntegerReadingsBeyondTheIntRangeSaturate) {
    const struct {
        float value;
        // NaN reads as 0. The last case, 2147483520, is the largest float below 2^31 and must come
        // through unclamped.
        std::int32_t asInt;
    } cases[] = {{3e9f, std::numeric_limits<std::int32_t>::max()},
                 {-3e9f, std::numeric_limits<std::int32_t>::min()},
                 {std::numeric_limits<float>::infinity(), std::numeric_limits<std::int32_t>::max()},
                 {std::numeric_limits<float>::quiet_NaN(), 0},
                 {2147483520.0f, 2147483520}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Stat(c.value).GetIntValue(), c.asInt);
    }
    // Multipliers stacked by blessings and abilities reach it too.
    Stat stat(1e6f);
    // 9900 percent on top of the value is a factor of 100, so two of them take 1e6 to 1e10, past
    // the int maximum.
    const auto hundredfold = Mod(9900.0f, ModifierType::Multiplicative);
    stat.AddModifier(hundredfold);
    stat.AddModifier(hundredfold);
    EXPECT_EQ(stat.GetIntValue(), std::numeric_limits<std::int32_t>::max());
}

TEST(StatTest, TheSameModifierTwiceCountsTwiceAndLeavesOneAtATime) {
    Stat stat(2.0f);
    const auto bonus = Mod(1.0f, ModifierType::Flat);
    stat.AddModifier(bonus);
    stat.AddModifier(bonus);
    EXPECT_FLOAT_EQ(stat.GetValue(), 4.0f);
    // Takes out a single entry even though the same pointer is in the list twice.
    stat.RemoveModifier(bonus.get());
    EXPECT_FLOAT_EQ(stat.GetValue(), 3.0f);
    EXPECT_EQ(stat.modifiers().size(), 1u);

    // Equal contents are not the same modifier.
    const auto lookalike = Mod(1.0f, ModifierType::Flat);
    stat.RemoveModifier(lookalike.get());
    EXPECT_FLOAT_EQ(stat.GetValue(), 3.0f);
    stat.RemoveModifier(bonus.get());
    EXPECT_FLOAT_EQ(stat.GetValue(), 2.0f);
}

TEST(StatTest, RemovingTheFirstCopyKeepsTheOrderOfTheRest) {
    Stat stat(2.0f);
    const auto plus = Mod(1.0f, ModifierType::Flat);
    const auto half = Mod(50.0f, ModifierType::Multiplicative);
    stat.AddModifier(plus);
    stat.AddModifier(half);
    stat.AddModifier(plus);
    EXPECT_FLOAT_EQ(stat.GetValue(), 5.5f);  // (2 + 1) * 1.5 + 1
    // Taking out the last copy instead would leave (2 + 1) * 1.5 = 4.5.
    stat.RemoveModifier(plus.get());
    EXPECT_FLOAT_EQ(stat.GetValue(), 4.0f);  // 2 * 1.5 + 1
}

}  // namespace
}  // namespace stats
