/*
 * Checks RemapPairs with a seeded source for its result and with a recording source for the ranges
 * it draws from.
 */
#include "puzzle/model/remap.h"

#include <gtest/gtest.h>

#include <random>

namespace puzzle {
namespace {

TEST(Remap, SlotsChangeHandsTwoByTwo) {
  std::mt19937 rng(7);
  RandomRange random = [&](int a, int b) {
    return a + static_cast<int>(rng() % static_cast<unsigned>(b - a));
  };
  // Covers nothing to pair, a lone position, and even and odd counts.
  for (std::size_t n : {0u, 1u, 2u, 5u, 8u, 31u}) {
    const auto from = RemapPairs(n, random);
    ASSERT_EQ(from.size(), n);
    int kept = 0;
    for (std::size_t i = 0; i < n; ++i) {
      ASSERT_LT(from[i], n);
      // Following the answer twice must lead back; a longer cycle would fail here.
      EXPECT_EQ(from[from[i]], i) << "position " << i << " of " << n << " swaps with its partner";
      kept += from[i] == i;
    }
    EXPECT_EQ(kept, static_cast<int>(n % 2)) << "only an odd count leaves one in place";
  }
}

TEST(Remap, EachPositionDrawsAmongTheUnpairedOthers) {
  std::vector<std::pair<int, int>> draws;
  RandomRange first = [&](int a, int b) {
    draws.push_back({a, b});
    return a;
  };
  // 0 pairs with 1, then 2 with 3: each draw sees the unpaired others.
  EXPECT_EQ(RemapPairs(4, first), (std::vector<std::size_t>{1, 0, 3, 2}));
  // Position 0 chooses among three others and position 2 has only 3 left; 1 and 3 are already
  // paired and draw nothing.
  EXPECT_EQ(draws, (std::vector<std::pair<int, int>>{{0, 3}, {0, 1}}));
}

}  // namespace
}  // namespace puzzle
