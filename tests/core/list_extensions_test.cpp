/*
 * Pins the shuffle to an exact sequence of random draws, so the same seed keeps giving the same
 * order, and checks lists that are empty, null or hold one item.
 */
#include "core/list_extensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace core {
namespace {

TEST(ListExtensions, ShuffleKeepsTheItemsAndFollowsTheGenerator) {
    std::vector<int> list{1, 2, 3, 4, 5, 6, 7, 8};
    platform::SystemRandom random(42);
    ListExtensions::Shuffle(std::span<int>(list), random);
    // Sorting a copy shows that no item was lost or doubled, whatever order the shuffle produced.
    std::vector<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));

    // The same draws by hand: k in [0, n), then n - 1, then swap.
    std::vector<int> expected{1, 2, 3, 4, 5, 6, 7, 8};
    platform::SystemRandom reference(42);
    // Eight items take seven draws. The first picks an index from 0 to 7 and swaps it with index
    // 7; the last picks between 0 and 1.
    for (int n = 8; n > 1; --n) {
        std::swap(expected[reference.Next(n)], expected[n - 1]);
    }
    EXPECT_EQ(list, expected);
}

TEST(ListExtensions, ShortListsDrawNothing) {
    platform::SystemRandom random(7);
    platform::SystemRandom untouched(7);
    std::vector<int> one{9};
    std::vector<int> none;
    ListExtensions::Shuffle(std::span<int>(one), random);
    ListExtensions::Shuffle(std::span<int>(none), random);
    EXPECT_EQ(one, std::vector<int>{9});
    // Both generators start from seed 7, so equal next values prove that neither shuffle used up a
    // draw.
    EXPECT_EQ(random.Next(1000), untouched.Next(1000));
    EXPECT_TRUE(ListExtensions::NullOrEmpty(none));
    EXPECT_TRUE(ListExtensions::NullOrEmpty<int>(nullptr));
    EXPECT_FALSE(ListExtensions::NullOrEmpty(one));
}

}  // namespace
}  // namespace core
