/*
 * Checks the value an animation curve returns at a given time. One table runs smooth, linear,
 * stepped, single-key and empty curves through normal and extreme times; two further tests cover
 * tangents that make a straight line and keys added out of order.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/audio_curve.h"

namespace platform {
namespace {

TEST(AnimationCurve, EvaluateCases) {
    const AnimationCurve fadeIn = AnimationCurve::Linear(0, 0, 1, 1);
    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 2, 1);
    // Hermite with authored tangents: leaves (0, 0) rising at slope 2, arrives at (1, 1) flat.
    const AnimationCurve shaped(
        {{.time = 0, .value = 0, .outTangent = 2}, {.time = 1, .value = 1}});
    // The keys are given out of order on purpose. Once sorted, the curve rises from 0 to 10 and
    // falls back to 0, so 0.5 and 1.5 both read 5.
    const AnimationCurve three(
        {{.time = 1, .value = 10}, {.time = 0, .value = 0}, {.time = 2, .value = 0}},
        CurveInterpolation::Linear);
    // Two keys share the time 0.5, which makes a jump. Just before it the curve reads 1, and
    // exactly at it the later key wins with 3.
    const AnimationCurve step({{.time = 0, .value = 1},
                               {.time = 0.5f, .value = 1},
                               {.time = 0.5f, .value = 3},
                               {.time = 1, .value = 3}},
                              CurveInterpolation::Linear);
    const AnimationCurve single({{.time = 0.3f, .value = 0.7f}});
    const AnimationCurve empty;
    // Every ordered comparison with NaN is false, so range checks alone do not catch it; the
    // expected result is the first value.
    const float nan = std::numeric_limits<float>::quiet_NaN();

    struct Case {
        const char* what;
        // A reference, so the curves above must outlive the table.
        const AnimationCurve& curve;
        float time;
        float value;
    };
    const Case cases[] = {
        {"linear start", fadeIn, 0.0f, 0.0f},
        {"linear middle", fadeIn, 0.25f, 0.25f},
        {"linear end", fadeIn, 1.0f, 1.0f},
        {"clamped before", fadeIn, -3.0f, 0.0f},
        {"clamped after", fadeIn, 7.0f, 1.0f},
        {"not a number reads the start", fadeIn, nan, 0.0f},
        {"ease middle", ease, 1.0f, 0.5f},
        {"ease quarter", ease, 0.5f, 0.15625f},  // 3s² - 2s³ at s = 0.25
        {"ease end", ease, 2.0f, 1.0f},
        {"tangent shapes", shaped, 0.5f, 0.75f},  // 0.5 + 0.125·2
        {"keys sorted", three, 0.5f, 5.0f},
        {"second segment", three, 1.5f, 5.0f},
        {"step before", step, 0.49f, 1.0f},
        {"step at", step, 0.5f, 3.0f},
        {"single key", single, 0.0f, 0.7f},
        {"single key after", single, 5.0f, 0.7f},
        {"empty", empty, 0.5f, 0.0f},
    };
    // The row's description is printed on failure, since all rows share this one check.
    for (const auto& c : cases)
        EXPECT_NEAR(c.curve.Evaluate(c.time), c.value, 1e-5f) << c.what;
}

TEST(AnimationCurve, SmoothCurveWithSlopeTangentsIsStraight) {
    // Tangents equal to the slope make the Hermite segment a straight line.
    const AnimationCurve curve(
        {{.time = 0, .value = 1, .outTangent = -1}, {.time = 1, .value = 0, .inTangent = -1}});
    // The step 0.125 is exact in binary, so the sum meets 1.0 exactly and the end point is tested
    // too.
    for (float t = 0; t <= 1.0f; t += 0.125f)
        EXPECT_NEAR(curve.Evaluate(t), 1.0f - t, 1e-5f) << t;
}

TEST(AnimationCurve, AddKeyKeepsTimeOrder) {
    AnimationCurve curve({}, CurveInterpolation::Linear);
    curve.AddKey({.time = 1, .value = 1});
    curve.AddKey({.time = 0, .value = 0});
    curve.AddKey({.time = 0.5f, .value = 2});
    ASSERT_EQ(curve.keys().size(), 3u);
    // The key added last belongs between the other two, at index 1.
    EXPECT_EQ(curve.keys()[1].time, 0.5f);
    // Halfway between (0, 0) and (0.5, 2) is 1. If the new key had stayed at the end of the list,
    // the segment would be a different one.
    EXPECT_NEAR(curve.Evaluate(0.25f), 1.0f, 1e-6f);
}

}  // namespace
}  // namespace platform
