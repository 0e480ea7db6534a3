/*
 * Tests a single tween from creation to its end: values, delay, loops, callbacks, killing, pausing
 * and handles. Most tests let a tween drive a Prop, advance time with Step, and compare the value
 * and the number of writes. A new tween does nothing until the next update, so options and
 * callbacks are set in the same chain that creates it. Tests that need game and unscaled time to
 * differ call Tweens::Update directly, with game time as the first argument.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/tween.h"
#include "tween_fixture.h"

namespace platform {
namespace {

class TweenTest : public tween_test::TweenFixture {
protected:
    // A float the tweens drive, with a getter/setter pair.
    struct Prop {
        float value = 0.0f;
        // Counts setter calls, which tells a tween that writes the same value again from one that
        // does not write.
        int writes = 0;
        // Like Set, captures this: a Prop must stay in place and alive for as long as its tween
        // can be updated.
        std::function<float()> Get() {
            return [this] { return value; };
        }
        std::function<void(float)> Set() {
            return [this](float v) {
                value = v;
                ++writes;
            };
        }
    };
};

TEST_F(TweenTest, ReachesIntermediateAndExactEndValues) {
    Prop p;
    int completed = 0;
    Tween t = Tween::To(p.Get(), p.Set(), 10.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] {
        ++completed;
    });
    EXPECT_EQ(p.writes, 0) << "a new tween starts on the next update";
    Step(0.25f);
    EXPECT_FLOAT_EQ(p.value, 2.5f);
    Step(0.25f);
    EXPECT_FLOAT_EQ(p.value, 5.0f);
    EXPECT_TRUE(t.IsActive());
    // Takes the total to 1.1 s. The overshoot must not carry into the value, which has to equal
    // the end exactly.
    Step(0.6f);
    EXPECT_EQ(p.value, 10.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.IsActive());
    Step(0.5f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, DefaultEaseIsQuadraticOut) {
    Prop p;
    Tween::To(p.Get(), p.Set(), 1.0f, 1.0f);
    // Quadratic out at half time: 1 - (1 - 0.5)^2 = 0.75.
    Step(0.5f);
    EXPECT_FLOAT_EQ(p.value, 0.75f);
}

TEST_F(TweenTest, DelayWaitsAndStartValueIsReadWhenTheTweenBegins) {
    Prop p;
    Tween::To(p.Get(), p.Set(), 10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    Step(0.4f);
    EXPECT_EQ(p.writes, 0);
    p.value = 4.0f;  // changed by someone else before the tween begins
    // Uses up the delay, and the tween reads 4 as its start. Half a second later the value is 4 +
    // (10 - 4) * 0.5 = 7; a start read at creation would give 5.
    Step(0.1f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(p.value, 7.0f);
}

// One run of the loop test, with at as the total time in seconds. Each loop lasts one second, and
// -1 loops means endless.
struct LoopCase {
    const char* name;
    int loops;
    LoopType type;
    float at;
    float expected;
    bool active;
};

TEST_F(TweenTest, LoopsRestartAndYoyo) {
    // For yoyo at 1.25, the second loop runs from 1 back to 0 and is a quarter done, hence 0.75.
    // At 11.25 eleven loops are complete, so the twelfth is also on its way back.
    const LoopCase cases[] = {
        {"restart mid second loop", 3, LoopType::Restart, 1.25f, 0.25f, true},
        {"restart end", 3, LoopType::Restart, 5.0f, 1.0f, false},
        {"yoyo going back", 2, LoopType::Yoyo, 1.25f, 0.75f, true},
        {"yoyo two loops end at start", 2, LoopType::Yoyo, 3.0f, 0.0f, false},
        {"yoyo three loops end at end", 3, LoopType::Yoyo, 3.5f, 1.0f, false},
        {"endless restart", -1, LoopType::Restart, 10.25f, 0.25f, true},
        {"endless yoyo", -1, LoopType::Yoyo, 11.25f, 0.75f, true},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(c.name);
        // An endless tween from the previous case still refers to a Prop that went out of scope,
        // so it must be killed before time moves again.
        Reset();
        Prop p;
        Tween t =
            Tween::To(p.Get(), p.Set(), 1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
        // Small steps so that every loop boundary is crossed on its own.
        const int frames = static_cast<int>(c.at / 0.05f + 0.5f);
        // The added 0.5 in the frame count rounds to nearest: 1.25 s gives 25 frames even if the
        // float division lands slightly below 25.
        Step(0.05f, frames);
        EXPECT_NEAR(p.value, c.expected, 1e-4f);
        EXPECT_EQ(t.IsActive(), c.active);
    }
}

TEST_F(TweenTest, YoyoReportsEachLoopAndCompletesOnce) {
    Prop p;
    int steps = 0;
    int completed = 0;
    Tween::To(p.Get(), p.Set(), 1.0f, 1.0f)
        .SetLoops(2, LoopType::Yoyo)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++completed; });
    // Three seconds for two one-second loops. The last loop counts as a step too, and the spare
    // second would reveal a repeated callback.
    Step(0.1f, 30);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, LongFrameFinishesEvenAcrossSeveralLoops) {
    Prop p;
    int completed = 0;
    // Four loops of 0.1 s fit many times into the single 5 s frame, but completion must be
    // reported once.
    Tween::To(p.Get(), p.Set(), 1.0f, 0.1f).SetLoops(4).OnComplete([&] { ++completed; });
    Step(5.0f);
    EXPECT_EQ(p.value, 1.0f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, ZeroDurationLandsOnTheEndAtTheFirstUpdate) {
    Prop p;
    bool completed = false;
    Tween::To(p.Get(), p.Set(), 3.0f, 0.0f).OnComplete([&] { completed = true; });
    Step(0.0f);
    EXPECT_EQ(p.value, 3.0f);
    EXPECT_TRUE(completed);
}

TEST_F(TweenTest, IntegerTweenRoundsAndEndsExactly) {
    int shown = -1;
    std::vector<int> seen;
    // Both functions use int, so the tween works on int and has to round the values in between.
    // The getter returns 0 regardless of what was written.
    Tween::To(std::function<int()>([&] { return 0; }), std::function<void(int)>([&](int v) {
                  shown = v;
                  seen.push_back(v);
              }),
              57, 1.0f);
    // One frame more than a second's worth, so rounding in the summed frame times cannot leave the
    // tween just short of its end.
    Step(1.0f / 60.0f, 61);
    EXPECT_EQ(shown, 57);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
}

TEST_F(TweenTest, TheGetterDecidesTheTweenedType) {
    Prop p;
    // Were int to decide the type, the value after a quarter could not be 2.5.
    Tween::To(p.Get(), p.Set(), 10, 1.0f).SetEase(Ease::Linear);  // an int end on a float
    Step(0.25f);
    EXPECT_FLOAT_EQ(p.value, 2.5f);
}

TEST_F(TweenTest, FromAndRelative) {
    Prop p;
    p.value = 5.0f;
    // Starting at 0 gives 3 at half time; starting from the current 5 would give 5.5.
    Tween::To(p.Get(), p.Set(), 6.0f, 1.0f).SetEase(Ease::Linear).From(0.0f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(p.value, 3.0f);
    // The first tween is just half done and would go on writing to p.
    Reset();
    p.value = 100.0f;
    // A relative end is added to the start: 100 - 1200 = -1100.
    Tween::To(p.Get(), p.Set(), -1200.0f, 1.0f).SetRelative();
    Step(1.0f);
    EXPECT_FLOAT_EQ(p.value, -1100.0f);
}

TEST_F(TweenTest, FromWithTheWrongTypeIsRefused) {
    LogCapture log;
    Prop p;
    // The mismatch compiles and is found at run time, so the log is where the test looks for it.
    Tween::To(p.Get(), p.Set(), 1.0f, 1.0f).From(Vec2{1, 2});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "does not match"));
}

TEST_F(TweenTest, UnscaledTweensRunWhileTimeIsStopped) {
    Prop scaled;
    Prop unscaled;
    Tween::To(scaled.Get(), scaled.Set(), 1.0f, 1.0f).SetEase(Ease::Linear);
    Tween::To(unscaled.Get(), unscaled.Set(), 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    for (int i = 0; i < 5; ++i) {
        Tweens::Update(0.0f, 0.1f);  // time scale 0
    }
    EXPECT_EQ(scaled.value, 0.0f);
    EXPECT_FLOAT_EQ(unscaled.value, 0.5f);
}

TEST_F(TweenTest, KillInsideItsOwnCallbacks) {
    Prop p;
    int updates = 0;
    bool completed = false;
    bool killedCallback = false;
    Tween t;
    t = Tween::To(p.Get(), p.Set(), 1.0f, 1.0f)
            .OnUpdate([&] {
                ++updates;
                // t is captured by reference and has been assigned by the time the first update
                // runs this callback. Of the five steps only the first may reach it.
                t.Kill();
                t.Kill();  // twice is harmless
            })
            .OnComplete([&] { completed = true; })
            .OnKill([&] { killedCallback = true; });
    Step(0.1f, 5);
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(killedCallback);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, KillByTargetInsideTheTweensCallback) {
    Prop a;
    Prop b;
    int key = 0;
    // The running tween kills itself along with other through the shared key, in the middle of the
    // update that is calling it.
    Tween::To(a.Get(), a.Set(), 1.0f, 1.0f).SetTarget({.key = &key}).OnUpdate([&] {
        Tweens::Kill(&key);
    });
    Tween other = Tween::To(b.Get(), b.Set(), 1.0f, 1.0f).SetTarget({.key = &key});
    EXPECT_TRUE(Tweens::IsTweening(&key));
    Step(0.1f);
    EXPECT_FALSE(Tweens::IsTweening(&key));
    EXPECT_FALSE(other.IsActive());
    // Read after the first step, so a write made before the kill is allowed and later ones are
    // not.
    const int writesA = a.writes;
    Step(0.1f, 3);
    EXPECT_EQ(a.writes, writesA);
}

TEST_F(TweenTest, KillWithCompleteLandsOnTheEnd) {
    Prop p;
    int key = 0;
    int completed = 0;
    Tween::To(p.Get(), p.Set(), 8.0f, 1.0f).SetTarget({.key = &key}).OnComplete([&] {
        ++completed;
    });
    Step(0.1f);
    EXPECT_EQ(Tweens::Kill(&key, true), 1);
    EXPECT_EQ(p.value, 8.0f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, CompleteOnEndlessTweenStopsAtTheEndValue) {
    Prop p;
    int completed = 0;
    Tween t = Tween::To(p.Get(), p.Set(), 2.0f, 1.0f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] {
        ++completed;
    });
    Step(0.1f, 13);  // on the way back
    // An endless tween has no last loop to decide where it lands, so Complete picks the end value
    // 2 even though the yoyo is heading back to 0.
    t.Complete();
    EXPECT_EQ(p.value, 2.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, DestroyedTargetIsNeverTouchedAgain) {
    // The alive check holds its own share of the flag, so it stays valid for as long as the tween
    // keeps it. p itself survives, which lets the test count writes after the target is reported
    // dead.
    auto alive = std::make_shared<bool>(true);
    Prop p;
    bool completed = false;
    Tween t = Tween::To(p.Get(), p.Set(), 1.0f, 1.0f)
                  .SetTarget({.key = &p, .alive = [alive] { return *alive; }})
                  .OnComplete([&] { completed = true; });
    Step(0.1f);
    const int writes = p.writes;
    *alive = false;
    Step(0.1f, 20);
    EXPECT_EQ(p.writes, writes);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, NonFiniteFrameTimesCountAsZero) {
    Prop p;
    Tween::To(p.Get(), p.Set(), 1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(-1);
    Step(0.25f);
    // This tween runs on game time and gets the infinity; the NaN goes to the unscaled clock. With
    // both counted as zero, the two quarter steps add up to 0.5.
    Tweens::Update(std::numeric_limits<float>::infinity(), std::nanf(""));
    Step(0.25f);
    EXPECT_FLOAT_EQ(p.value, 0.5f);
}

TEST_F(TweenTest, PausedTweenHoldsItsValue) {
    Prop p;
    Tween t = Tween::To(p.Get(), p.Set(), 1.0f, 1.0f).SetEase(Ease::Linear);
    Step(0.25f);
    t.Pause();
    // A full second passes while paused, enough to finish the tween if it were running. Play then
    // continues from 0.25 without catching up.
    Step(0.25f, 4);
    EXPECT_FLOAT_EQ(p.value, 0.25f);
    EXPECT_FALSE(t.IsPlaying());
    t.Play();
    Step(0.25f);
    EXPECT_FLOAT_EQ(p.value, 0.5f);
}

TEST_F(TweenTest, StaleHandleDoesNotReachAReusedSlot) {
    Prop a;
    Tween old = Tween::To(a.Get(), a.Set(), 1.0f, 0.1f);
    Step(0.2f);
    // An ASSERT, because with old still alive the kill below would say nothing about stale
    // handles.
    ASSERT_FALSE(old.IsActive());
    Prop b;
    Tween fresh = Tween::To(b.Get(), b.Set(), 1.0f, 1.0f);
    // Even if fresh occupies the place old had, the finished handle must not reach it.
    old.Kill();
    EXPECT_TRUE(fresh.IsActive());
}

TEST_F(TweenTest, TweensCreatedInACallbackStartNextUpdate) {
    Prop a;
    Prop b;
    Tween::To(a.Get(), a.Set(), 1.0f, 0.1f).OnComplete([&] {
        Tween::To(b.Get(), b.Set(), 1.0f, 1.0f).SetEase(Ease::Linear);
    });
    // Completes the first tween, whose callback creates the second during this update. The new one
    // must not receive any of this step, so the next 0.5 s brings it to exactly 0.5.
    Step(0.1f);
    EXPECT_EQ(b.writes, 0);
    Step(0.5f);
    EXPECT_FLOAT_EQ(b.value, 0.5f);
}

}  // namespace
}  // namespace platform
