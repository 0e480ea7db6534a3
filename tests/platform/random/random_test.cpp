/*
 * Pins down the random numbers the game draws, both their exact values and their ranges. Pcg32 is
 * checked against known output, Random is the shared engine stream, and SystemRandom is a separate
 * generator for shuffles whose draws must leave that stream alone. Random's state is global, so
 * each test sets the seed or state it needs and the fixture resets it afterwards. Several tests
 * put the generator into a chosen state, or compare its state before and after a call, to see
 * exactly what was drawn.
 */
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "platform/random.h"

namespace platform {
namespace {

// Without the reset, a seed set in one test would carry over to the next, and the test of
// clock-seeded generators would no longer run unseeded.
class RandomTest : public ::testing::Test {
protected:
    void TearDown() override { Random::Reset(); }
};

// PCG32's published reference: pcg32_srandom(42, 54).
TEST_F(RandomTest, GeneratorMatchesTheReferenceOutput) {
    Pcg32 generator(42, 54);
    const std::uint32_t expected[] = {0xa15c02b7, 0x7b47f409, 0xba1d3330,
                                      0x83d2f293, 0xbfa4784b, 0xcbed606e};
    for (std::uint32_t value : expected) {
        EXPECT_EQ(generator.Next(), value);
    }
}

// These lists are the contract between the desktop and web builds: a seeded run must draw the
// same numbers on both. Change them only together with a save-breaking version bump.
TEST_F(RandomTest, SeededDrawsMatchTheGoldenLists) {
    // The three lists below come from one continuous stream, so adding, removing or reordering a
    // draw shifts every value after it.
    Random::InitState(12345);
    const int integers[] = {20, 48, 57, 23, 17, 60, 37, 33, 67, 13, 28, 69};
    for (int expected : integers) {
        EXPECT_EQ(Random::Range(0, 100), expected);
    }
    // Hexadecimal literals give the floats bit for bit; the first is about 2.493. They are
    // compared with no tolerance, because the last bit counts too.
    const float ranged[] = {0x1.3f1fd8p+1f, 0x1.5e6862p-2f, 0x1.a3d104p+1f, 0x1.fcc54ep+1f,
                            0x1.08bff4p+0f};
    for (float expected : ranged) {
        EXPECT_EQ(Random::Range(-5.0f, 5.0f), expected);
    }
    const float unit[] = {0x1.549a6ep-2f, 0x1.075ce8p-1f, 0x1.4a7434p-3f, 0x1.ac151p-1f,
                          0x1.4d6bf4p-2f};
    for (float expected : unit) {
        EXPECT_EQ(Random::value(), expected);
    }

    // An explicit seed gives this generator a sequence of its own, apart from the engine stream
    // above.
    SystemRandom fixed(7);
    const int shuffleDraws[] = {11, 29, 1, 56, 63, 59, 79, 27};
    for (int expected : shuffleDraws) {
        EXPECT_EQ(fixed.Next(100), expected);
    }
    // Continues the same generator, so it also depends on the eight draws before it.
    EXPECT_EQ(fixed.NextDouble(), 0x1.d6b638e804cd2p-1);
}

TEST_F(RandomTest, SameSeedRepeatsTheEngineStreamAndTheShuffleGenerators) {
    // Each round makes a new shuffle generator, takes four draws from it and then one from the
    // engine, so a run gives fifteen numbers that cover both kinds.
    auto run = [] {
        Random::SetSeed(42);
        std::vector<int> draws;
        for (int i = 0; i < 3; ++i) {
            SystemRandom shuffle;
            for (int j = 0; j < 4; ++j) {
                draws.push_back(shuffle.Next(1000));
            }
            draws.push_back(Random::Range(0, 1000));
        }
        return draws;
    };
    const std::vector<int> first = run();
    EXPECT_EQ(run(), first);
    // The first four numbers are those of the first shuffle generator; the engine's first draw is
    // the fifth.
    EXPECT_EQ(std::vector<int>(first.begin(), first.begin() + 4),
              (std::vector<int>{705, 494, 434, 450}));

    // Generators made one after another under a seed still differ from each other.
    Random::SetSeed(42);
    SystemRandom a;
    SystemRandom b;
    std::vector<int> fromA, fromB;
    for (int i = 0; i < 8; ++i) {
        // The wide range makes a chance match between the two lists practically impossible.
        fromA.push_back(a.Next(1 << 30));
        fromB.push_back(b.Next(1 << 30));
    }
    EXPECT_NE(fromA, fromB);
}

TEST_F(RandomTest, ShuffleGeneratorsDoNotMoveTheEngineStream) {
    Random::SetSeed(9);
    // The reference: the first engine draw under seed 9 with no shuffle generator around. Making
    // one and drawing from it must leave this value unchanged.
    const int untouched = Random::Range(0, 1 << 30);
    Random::SetSeed(9);
    SystemRandom shuffle;
    shuffle.Next(10);
    EXPECT_EQ(Random::Range(0, 1 << 30), untouched);
}

// Without --seed, two shuffles started in the same clock tick must not repeat each other.
TEST_F(RandomTest, ClockSeededGeneratorsDifferEvenBackToBack) {
    // Equal sequences collapse into one entry, so a size of 50 means that all of them differ.
    std::set<std::vector<int>> sequences;
    for (int i = 0; i < 50; ++i) {
        SystemRandom generator;
        std::vector<int> draws;
        for (int j = 0; j < 4; ++j) {
            draws.push_back(generator.Next(1 << 30));
        }
        sequences.insert(draws);
    }
    EXPECT_EQ(sequences.size(), 50u);
    // Confirms that the generators above really were made without a seed.
    EXPECT_FALSE(Random::HasSeed());
}

TEST_F(RandomTest, IntegerDrawsStayBelowTheTopAndReachTheBottom) {
    Random::InitState(1);
    struct Case {
        int min, max;
    };
    // Besides ordinary ranges, these cover a range with a single value and the two ends of int,
    // where adding an offset to the minimum could overflow.
    const Case cases[] = {{0, 3}, {-2, 2}, {5, 6}, {INT_MIN, INT_MIN + 2}, {INT_MAX - 2, INT_MAX}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max));
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int v = Random::Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            seen.insert(v);
        }
        // With at most four possible values, 2000 draws practically cannot miss one, so the count
        // must equal the width of the range. The subtraction is widened so that it cannot overflow
        // int.
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(static_cast<long long>(c.max) - c.min));
    }
    for (int i = 0; i < 2000; ++i) {
        // This range is 2^32 - 1 values wide, which does not fit in an int.
        const int v = Random::Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
    }
}

TEST_F(RandomTest, EmptyIntegerRangesReturnMinWithoutDrawing) {
    Random::InitState(3);
    // Comparing the state shows whether a number was used up, which the returned value alone
    // cannot tell. A reversed range counts as empty too and gives its first argument.
    const std::uint64_t before = Random::Generator().state();
    EXPECT_EQ(Random::Range(4, 4), 4);
    EXPECT_EQ(Random::Range(4, 1), 4);
    EXPECT_EQ(Random::Range(INT_MAX, INT_MIN), INT_MAX);
    EXPECT_EQ(Random::Generator().state(), before);

    SystemRandom generator(1);
    EXPECT_EQ(generator.Next(0), 0);
    EXPECT_EQ(generator.Next(-5), 0);
    EXPECT_EQ(generator.Next(7, 7), 7);
}

TEST_F(RandomTest, IntegerDrawsAreEvenlySpread) {
    Random::InitState(77);
    std::array<int, 10> counts{};
    const int draws = 100'000;
    for (int i = 0; i < draws; ++i) {
        ++counts[static_cast<std::size_t>(Random::Range(0, 10))];
    }
    for (int count : counts) {
        // Each value is expected 10,000 times, give or take 1,000. The standard deviation is about
        // 95, so an even generator stays far inside, and the fixed seed makes the outcome
        // repeatable.
        EXPECT_NEAR(count, draws / 10, draws / 100);
    }
}

// The generator's lowest and highest outputs: state 0 yields 0, and a state with bits 41..58
// set (rotation 0) yields 0xffffffff.
constexpr std::uint64_t LowestState = 0;
// Output bit i is state bit i + 27 XOR state bit i + 45. With bits 41 to 58 set, the first term
// gives output bits 14 to 31 and the second gives 0 to 13, with no overlap, so every bit is one.
// The rotation comes from bits 59 to 63, which are zero.
constexpr std::uint64_t HighestState = ((std::uint64_t{1} << 18) - 1) << 41;

TEST_F(RandomTest, FloatDrawsReachBothEnds) {
    // Checks the two states first; the expectations below mean nothing unless they really give the
    // extreme outputs.
    Pcg32 probe;
    probe.Restore(HighestState, 1);
    ASSERT_EQ(probe.Next(), 0xffffffffu);
    probe.Restore(LowestState, 1);
    ASSERT_EQ(probe.Next(), 0u);

    struct Case {
        float min, max;
    };
    const Case cases[] = {{0, 100}, {-1, 1}, {-2.5f, 7.25f}, {0.1f, 0.3f}, {1e-30f, 3e38f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max));
        // Restored before every draw, because drawing moves the state on.
        Random::Generator().Restore(LowestState, 1);
        EXPECT_EQ(Random::Range(c.min, c.max), c.min);
        Random::Generator().Restore(HighestState, 1);
        // Float ranges include their upper bound, unlike integer ranges.
        EXPECT_EQ(Random::Range(c.min, c.max), c.max);
        Random::Generator().Restore(HighestState, 1);
        EXPECT_EQ(Random::Range(c.max, c.min), c.max) << "bounds in either order";
    }
    Random::Generator().Restore(LowestState, 1);
    EXPECT_EQ(Random::value(), 0.0f);
    Random::Generator().Restore(HighestState, 1);
    EXPECT_EQ(Random::value(), 1.0f);

    Random::InitState(5);
    // Interpolating between 0.1 and 0.3, neither of which a float holds exactly, may round past a
    // bound; many draws look for that between the extremes.
    for (int i = 0; i < 10'000; ++i) {
        const float v = Random::Range(0.1f, 0.3f);
        ASSERT_GE(v, 0.1f);
        ASSERT_LE(v, 0.3f);
        const float u = Random::value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
}

TEST_F(RandomTest, DegenerateFloatRanges) {
    Random::InitState(8);
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
    EXPECT_EQ(Random::Range(INFINITY, 1.0f), INFINITY);
    const std::uint64_t before = Random::Generator().state();
    // The result is ignored because just the use of one number matters. Empty integer ranges, by
    // contrast, draw nothing.
    Random::Range(NAN, 1.0f);
    EXPECT_NE(Random::Generator().state(), before) << "one draw, whatever the bounds";
}

TEST_F(RandomTest, NextDoubleStaysBelowOne) {
    SystemRandom generator(11);
    for (int i = 0; i < 10'000; ++i) {
        const double v = generator.NextDouble();
        ASSERT_GE(v, 0.0);
        // The upper bound is excluded here, whereas Random::value() can return exactly 1.
        ASSERT_LT(v, 1.0);
    }
}

}  // namespace
}  // namespace platform
