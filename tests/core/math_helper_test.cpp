/*
 * Checks the small numeric, vector and enum helpers, mostly through tables of cases placed at the
 * edges, where a strict and a non-strict comparison give different answers.
 */
#include "core/math_helper.h"

#include <gtest/gtest.h>

#include "core/enum_extensions.h"
#include "core/game_state.h"
#include "core/vector_helper.h"

namespace core {
namespace {

// Either test is enough for equality. For -1 and 1 with tolerance 0.5, the difference of 2 exceeds
// both the absolute limit of 0.5 and the relative one of 1 * 0.5, so they differ.
TEST(MathHelper, AreEqualIsAbsoluteOrRelative) {
    const struct {
        float x, y, tolerance;
        bool equal;
    } cases[] = {
        {1000.0f, 1000.5f, 0.001f, true},  // relative: 0.5 <= 1000.5 * 0.001
        {0.0f, 0.5f, 0.001f, false},      {0.0f, 0.001f, 0.001f, true},  // absolute, at the edge
        {-1.0f, 1.0f, 0.5f, false},       {1e-7f, -1e-7f, FloatTolerances::Small, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MathHelper::AreEqual(c.x, c.y, c.tolerance), c.equal) << c.x << " vs " << c.y;
    }
}

TEST(MathHelper, InRangeInclusiveAndExclusive) {
    // The flag decides both ends alike: 5 and 10 lie in 5..10 only when it is inclusive, while 7
    // is inside even without it.
    const struct {
        float val, min, max;
        bool inclusive, inRange;
    } cases[] = {
        {5, 5, 10, true, true},    {5, 5, 10, false, false}, {10, 5, 10, true, true},
        {10, 5, 10, false, false}, {7, 5, 10, false, true},  {4.9f, 5, 10, true, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MathHelper::InRange(c.val, c.min, c.max, c.inclusive), c.inRange)
            << c.val << " in " << c.min << ".." << c.max << (c.inclusive ? " inclusive" : "");
    }
}

TEST(MathHelper, IsZeroIsStrict) {
    EXPECT_TRUE(MathHelper::IsZero(0.0f, FloatTolerances::Micro));
    // A value exactly as large as the tolerance is not zero, unlike AreEqual, which accepts a
    // difference equal to its tolerance.
    EXPECT_FALSE(MathHelper::IsZero(FloatTolerances::Medium, FloatTolerances::Medium));
}

TEST(Helpers, VectorAndEnumHelpers) {
    EXPECT_EQ(VectorHelper::ChangeZ(Vec3{1, 2, 3}, -10), (Vec3{1, 2, -10}));
    EXPECT_TRUE(EnumExtensions::IsOneOf(GameState::Play, {GameState::Menu, GameState::Play}));
    EXPECT_FALSE(EnumExtensions::IsOneOf(GameState::Pause, {GameState::Menu, GameState::Play}));
}

}  // namespace
}  // namespace core
