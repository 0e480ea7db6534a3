/*
 * Tests how a sequence places tweens, intervals and callbacks on one timeline and plays them. Each
 * test builds a sequence over local floats, moves time by hand with Step, then compares the floats
 * and callback logs with positions worked out from the timeline. Linear tweens keep those sums
 * simple: a tween's value is its start plus the elapsed fraction of its change. Building has to
 * come before the first Step, because a sequence that has started refuses new tweens.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/tween.h"
#include "tween_fixture.h"

namespace platform {
namespace {

class SequenceTest : public tween_test::TweenFixture {
protected:
    // The tween keeps a reference to v, so the float must outlive each update that can still write
    // to it.
    static Tween Linear(float& v, float end, float duration) {
        return Tween::To([&v] { return v; }, [&v](float x) { v = x; }, end, duration)
            .SetEase(Ease::Linear);
    }
};

TEST_F(SequenceTest, AppendInsertIntervalAndCallbackOrder) {
    float a = 0, b = 0, c = 0;
    std::vector<std::string> log;
    Sequence s = Sequence::Create();
    // Timeline: a runs 0 to 1, b 1 to 2, c 0.5 to 1.5, the interval 2 to 2.5, and "end" sits at
    // 2.5. The inserts leave the append position alone because they end before 2.
    s.Append(Linear(a, 1, 1).OnStart([&] { log.push_back("a"); }))
        .Append(Linear(b, 1, 1).OnStart([&] { log.push_back("b"); }))
        .Insert(0.5f, Linear(c, 1, 1).OnStart([&] { log.push_back("c"); }))
        .AppendInterval(0.5f)
        .AppendCallback([&] { log.push_back("end"); })
        .InsertCallback(0.25f, [&] { log.push_back("cb0.25"); });
    EXPECT_FLOAT_EQ(s.Duration(), 2.5f);

    Step(0.75f);
    EXPECT_FLOAT_EQ(a, 0.75f);
    EXPECT_FLOAT_EQ(c, 0.25f);
    EXPECT_EQ(b, 0.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "cb0.25", "c"}));

    // b started at 1.0 and is half done, while c ended exactly at 1.5.
    Step(0.75f);  // 1.5
    EXPECT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    EXPECT_EQ(c, 1.0f);
    Step(0.9f);  // 2.4: in the interval
    EXPECT_EQ(b, 1.0f);
    // The four entries are a, cb0.25, c and b; "end" is still 0.1 s away.
    EXPECT_EQ(log.size(), 4u);
    Step(0.2f);
    EXPECT_EQ(log.back(), "end");
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, OneLongFrameRunsEverythingInTimeOrder) {
    float a = 0;
    std::vector<int> order;
    int completed = 0;
    Sequence s = Sequence::Create();
    // Added out of time order, so the result must follow timeline positions. The appended callback
    // lands at 0.3, the latest point so far, and shares it with callback 3; the one added first
    // runs first. The tween completes at 0.25, between 1 and 3.
    s.InsertCallback(0.3f, [&] { order.push_back(3); })
        .InsertCallback(0.1f, [&] { order.push_back(1); })
        .Insert(0.2f, Linear(a, 5, 0.05f).OnComplete([&] { order.push_back(2); }))
        .AppendCallback([&] { order.push_back(4); })
        .OnComplete([&] { ++completed; });
    Step(10.0f);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(a, 5.0f);
    EXPECT_EQ(completed, 1);
}

TEST_F(SequenceTest, ConsecutiveTweensOnOnePropertyChain) {
    float x = 0;
    Sequence s = Sequence::Create();
    // The second tween must read its start when its turn comes: at 1.5 s it is 1 + (3 - 1) * 0.5 =
    // 2. A start read at creation would give 0 + 3 * 0.5 = 1.5.
    s.Append(Linear(x, 1, 1)).Append(Linear(x, 3, 1));
    Step(1.5f);
    EXPECT_FLOAT_EQ(x, 2.0f);
    Step(1.0f);
    EXPECT_EQ(x, 3.0f);
}

TEST_F(SequenceTest, JoinStartsWithTheLastAppended) {
    float a = 0, b = 0;
    Sequence s = Sequence::Create();
    float c = 0;
    // a runs 1 to 2 and b joins it at 1, ending at 3. Had the insert moved the join point to 0, b
    // would end at 2 and so would the sequence.
    s.AppendInterval(1.0f)
        .Append(Linear(a, 1, 1))
        .Insert(0.0f, Linear(c, 1, 1))  // an insert does not move the join point
        .Join(Linear(b, 1, 2));
    EXPECT_FLOAT_EQ(s.Duration(), 3.0f);
    Step(1.5f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 0.25f);
}

TEST_F(SequenceTest, PrependIntervalShiftsEverything) {
    float a = 0;
    bool called = false;
    Sequence s = Sequence::Create();
    // The shift applies to callbacks as well: the one at 0 moves to 0.5, and a now runs from 0.5
    // to 1.5. At 0.75 s that makes a 0.25.
    s.Append(Linear(a, 1, 1)).InsertCallback(0, [&] { called = true; }).PrependInterval(0.5f);
    Step(0.25f);
    EXPECT_FALSE(called);
    EXPECT_EQ(a, 0.0f);
    Step(0.5f);
    EXPECT_TRUE(called);
    EXPECT_FLOAT_EQ(a, 0.25f);
}

TEST_F(SequenceTest, YoyoSequencePlaysBackwards) {
    float a = 0, b = 0;
    Sequence s = Sequence::Create();
    s.Append(Linear(a, 1, 1)).Append(Linear(b, 1, 1)).SetLoops(2, LoopType::Yoyo);
    // One pass lasts 2 s, so 2.5 s is 0.5 s into the way back, which is position 1.5 on the
    // timeline: a is complete and b is at its half.
    Step(0.25f, 10);  // 2.5: backwards through b
    EXPECT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    Step(0.25f, 4);  // 3.5: backwards through a
    EXPECT_EQ(b, 0.0f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    Step(0.25f, 2);
    EXPECT_EQ(a, 0.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, RestartLoopRewindsItsTweensAndRefiresCallbacks) {
    float a = 0;
    int calls = 0;
    Sequence s = Sequence::Create();
    s.Append(Linear(a, 1, 1)).InsertCallback(0.5f, [&] { ++calls; }).SetLoops(3);
    // 0.25 s into the second pass: a has been rewound from 1, and the callback has fired in the
    // first pass alone.
    Step(0.25f, 5);  // 1.25
    EXPECT_FLOAT_EQ(a, 0.25f);
    EXPECT_EQ(calls, 1);
    Step(0.25f, 7);  // 3.0 end
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(calls, 3);
}

TEST_F(SequenceTest, KillByTargetStopsANestedTweenButNotItsSequence) {
    float a = 0, b = 0;
    int panel = 0;
    bool done = false;
    Sequence s = Sequence::Create();
    s.Append(Linear(a, 1, 1).SetTarget({.key = &panel})).Join(Linear(b, 1, 1)).OnComplete([&] {
        done = true;
    });
    Step(0.5f);
    // panel serves purely as an address to use as a key. The killed tween leaves a at its last
    // value, while b and the sequence's own completion carry on.
    EXPECT_EQ(Tweens::Kill(&panel), 1);
    Step(0.25f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 0.75f);
    Step(0.5f);
    EXPECT_TRUE(done);
}

TEST_F(SequenceTest, KillTheSequenceFromItsOwnCallback) {
    float a = 0;
    int after = 0;
    Sequence s = Sequence::Create();
    Tween inner = Linear(a, 1, 1);
    // The callback and inner both sit at 0.5, with the callback added first. Killing the sequence
    // there must end inner before its first write and drop the callback at 0.6, although the frame
    // reaches 1.0.
    s.InsertCallback(0.5f, [&] { s.Kill(); }).Insert(0.5f, inner).InsertCallback(0.6f, [&] {
        ++after;
    });
    Step(1.0f);
    EXPECT_FALSE(s.IsActive());
    EXPECT_FALSE(inner.IsActive());
    EXPECT_EQ(after, 0);
    EXPECT_EQ(a, 0.0f);
}

TEST_F(SequenceTest, UnscaledSequenceDrivesItsTweens) {
    float a = 0;
    Sequence s = Sequence::Create();
    // SetUpdate is called on the sequence, not on the nested tween, which must still advance on
    // unscaled time while game time stands at zero.
    s.Append(Linear(a, 1, 1)).SetUpdate(true);
    Tweens::Update(0.0f, 0.5f);
    EXPECT_FLOAT_EQ(a, 0.5f);
}

TEST_F(SequenceTest, RefusesTweensThatCannotJoin) {
    LogCapture log;
    float a = 0;
    Tween t = Linear(a, 1, 1);
    Sequence first = Sequence::Create();
    Sequence second = Sequence::Create();
    first.Append(t);
    second.Append(t);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "one sequence only"));
    Step(0.1f);
    // Cleared so that the next check cannot be met by an earlier message.
    log.Clear();
    float b = 0;
    first.Append(Linear(b, 1, 1));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "has started"));
}

TEST_F(SequenceTest, NestedSequencePlaysInsideItsParent) {
    float a = 0, b = 0;
    Sequence inner = Sequence::Create();
    inner.Append(Linear(a, 1, 1)).Append(Linear(b, 1, 1));
    Sequence outer = Sequence::Create();
    // inner lasts 2 s and starts at 1, hence 3 s in total. At 2.0 its first tween is done and its
    // second is about to start.
    outer.AppendInterval(1.0f).Append(inner);
    EXPECT_FLOAT_EQ(outer.Duration(), 3.0f);
    Step(0.5f, 4);  // 2.0
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 0.0f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(b, 0.5f);
}

TEST_F(SequenceTest, CompleteRunsWhatIsLeftAndEnds) {
    float a = 0;
    int calls = 0;
    int completed = 0;
    Sequence s = Sequence::Create();
    s.Append(Linear(a, 4, 1)).AppendCallback([&] { ++calls; }).OnComplete([&] { ++completed; });
    Step(0.25f);
    // Called at 0.25 s: a jumps to its end, the callback waiting at 1 s still runs, and completion
    // is reported once.
    s.Complete();
    EXPECT_EQ(a, 4.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, EmptySequenceCompletesAtOnce) {
    bool done = false;
    // The temporary handle is gone after this statement, yet the sequence lives on until the
    // update completes it.
    Sequence::Create().OnComplete([&] { done = true; });
    Step(0.0f);
    EXPECT_TRUE(done);
}

}  // namespace
}  // namespace platform
