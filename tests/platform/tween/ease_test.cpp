/*
 * Checks the easing curves as plain functions from progress to eased value. Two tests reach each
 * curve by casting the integers below kEaseCount to Ease, so they depend on the enum running from
 * 0 without gaps. The others compare hand-computed values and look for overshoot. No tween is
 * created here, so the tests need no update step and no reset.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/tween.h"

namespace platform {
namespace {

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (int i = 0; i < kEaseCount; ++i) {
        const Ease ease = static_cast<Ease>(i);
        SCOPED_TRACE(std::string(EaseName(ease)));
        // Exact equality on purpose: a formula that merely approaches its end would fail. For
        // example, 1 - 2^(-10t) gives about 0.999 at t = 1, not 1.
        EXPECT_EQ(EaseValue(ease, 0.0f), 0.0f);
        EXPECT_EQ(EaseValue(ease, 1.0f), 1.0f);
        // Out-of-range progress clamps instead of extrapolating.
        EXPECT_EQ(EaseValue(ease, -0.5f), 0.0f);
        EXPECT_EQ(EaseValue(ease, 1.5f), 1.0f);
        // Curves are continuous near their ends.
        EXPECT_NEAR(EaseValue(ease, 0.001f), 0.0f, 0.05f);
        EXPECT_NEAR(EaseValue(ease, 0.999f), 1.0f, 0.05f);
    }
}

TEST(EaseTest, EveryCurveHasAName) {
    for (int i = 0; i < kEaseCount; ++i) {
        EXPECT_NE(EaseName(static_cast<Ease>(i)), "Unknown");
    }
}

struct Midpoint {
    Ease ease;
    float t;
    float expected;
};

TEST(EaseTest, KnownMidpoints) {
    // OutQuad at 0.5 is 1 - 0.5^2 = 0.75, and InOutQuad at 0.25 is 2 * 0.25^2 = 0.125. In and Out
    // variants mirror each other, so their midpoints add up to 1: 0.234375 + 0.765625 for bounce.
    const Midpoint cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.5f, 0.5f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.5f, 0.5f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InSine, 0.5f, 1.0f - std::cos(0.25f * 3.14159265f)},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.5f, 0.5f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.5f, 0.5f},
        {Ease::InOutElastic, 0.5f, 0.5f},
        {Ease::InOutCirc, 0.5f, 0.5f},
    };
    for (const Midpoint& c : cases) {
        SCOPED_TRACE(std::string(EaseName(c.ease)));
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-4f);
    }
}

TEST(EaseTest, OvershootingCurvesLeaveTheUnitRange) {
    float maxOutBack = 0.0f;
    float maxOutElastic = 0.0f;
    // Samples 0.01 to 0.99 and leaves out the ends, which are fixed at 0 and 1.
    for (int i = 1; i < 100; ++i) {
        maxOutBack = std::max(maxOutBack, EaseValue(Ease::OutBack, i / 100.0f));
        maxOutElastic = std::max(maxOutElastic, EaseValue(Ease::OutElastic, i / 100.0f));
    }
    EXPECT_GT(maxOutBack, 1.05f);
    EXPECT_GT(maxOutElastic, 1.05f);
}

}  // namespace
}  // namespace platform
