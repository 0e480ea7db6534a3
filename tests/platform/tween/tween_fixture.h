#pragma once

#include <gtest/gtest.h>

#include "platform/tween.h"

namespace platform::tween_test {

/// Starts and ends every test with no tween alive, and steps tweens by hand (game and unscaled
/// time alike) instead of through the frame loop.
class TweenFixture : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        Tweens::KillAll();
        Tweens::Update(0.0f, 0.0f);
    }
    static void Step(float dt, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            Tweens::Update(dt, dt);
        }
    }
};

}  // namespace platform::tween_test
