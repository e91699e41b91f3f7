#include "puzzle/model/dealing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace puzzle {
namespace {

// A scripted source: hands out its numbers in turn (wrapped into range) and
// records every draw's bounds.
struct Script {
  explicit Script(std::vector<int> n) : numbers(std::move(n)) {}
  std::vector<int> numbers;
  std::vector<std::pair<int, int>> draws;
  std::size_t next = 0;
  RandomRange Source() {
    return [this](int a, int b) {
      draws.push_back({a, b});
      int n = numbers.empty() ? 0 : numbers[next++ % numbers.size()];
      return a + n % (b - a);
    };
  }
};

TEST(Dealing, ShuffleNeverDrawsTheLastPosition) {
  Script script({0, 1, 2, 3});
  std::vector<int> list = {10, 11, 12, 13};
  Shuffle(list, script.Source());
  ASSERT_EQ(script.draws.size(), 4u);
  for (auto [a, b] : script.draws) EXPECT_EQ(std::make_pair(a, b), std::make_pair(0, 3));
  // j = 0, 1, 2, 0: only i = 3 swaps (with 0).
  EXPECT_EQ(list, (std::vector<int>{13, 11, 12, 10}));
  std::vector<int> one = {5};
  Shuffle(one, script.Source());
  EXPECT_EQ(script.draws.size(), 4u) << "one element draws nothing";
}

TEST(Dealing, TriplesTakeTheFirstKindsInTurn) {
  EXPECT_EQ(Dealer::Triples(12, {7, 2, 9}, 2),
            (std::vector<int>{7, 7, 7, 2, 2, 2, 7, 7, 7, 2, 2, 2}));
  EXPECT_EQ(Dealer::Triples(6, {7, 2, 9}, 1), (std::vector<int>{7, 7, 7, 7, 7, 7}));
  EXPECT_EQ(Dealer::Triples(4, {7, 2}, 5), (std::vector<int>{7, 7, 7, 2}));
}

TEST(Dealing, ARandomGoalTakesAKindNotListed) {
  Script script({0});
  Dealer dealer(script.Source(), 5);
  // Free kinds for the 0 are 1, 2, 4, 5: the first is drawn.
  EXPECT_EQ(dealer.GoalKinds({3, 0}), (std::vector<int>{3, 1}));
  EXPECT_EQ(dealer.GoalKinds({0, 3}), (std::vector<int>{1, 3}));
  EXPECT_EQ(dealer.GoalKinds({0, 0}), (std::vector<int>{1, 2}));
  EXPECT_EQ(dealer.GoalKinds({4, 2}), (std::vector<int>{4, 2}));
}

TEST(Dealing, GoalTilesFirstThenThreesOfOtherKinds) {
  Script script({1, 0, 2, 1, 1});
  Dealer dealer(script.Source(), 6);
  // Goals: six of kind 3, three of kind 5; the other 9 in threes of kinds
  // outside the goals.
  auto kinds = dealer.Goals(18, {3, 5}, {6, 3}, 2);
  ASSERT_EQ(kinds.size(), 18u);
  EXPECT_EQ(std::vector<int>(kinds.begin(), kinds.begin() + 9),
            (std::vector<int>{3, 3, 3, 3, 3, 3, 5, 5, 5}));
  std::map<int, int> rest;
  for (std::size_t i = 9; i < 18; i += 3) {
    EXPECT_EQ(kinds[i], kinds[i + 1]);
    EXPECT_EQ(kinds[i], kinds[i + 2]);
    EXPECT_NE(kinds[i], 3);
    EXPECT_NE(kinds[i], 5);
    ++rest[kinds[i]];
  }
  EXPECT_LE(rest.size(), 2u) << "drawn from two other kinds";
}

TEST(Dealing, LeftoverTilesKeepTheirKind) {
  Script script({0});
  Dealer dealer(script.Source(), 6);
  auto kinds = dealer.Goals(11, {3}, {3}, 1);
  EXPECT_EQ(kinds[9], 0);
  EXPECT_EQ(kinds[10], 0);
  EXPECT_NE(kinds[8], 0);
  // No other kind asked for: only the goal tiles are dealt.
  auto goalsOnly = dealer.Goals(6, {3}, {3}, 0);
  EXPECT_EQ(goalsOnly, (std::vector<int>{3, 3, 3, 0, 0, 0}));
  // A goal dealing more than the stage has stops at its end.
  EXPECT_EQ(dealer.Goals(2, {3}, {6}, 1), (std::vector<int>{3, 3}));
}

}  // namespace
}  // namespace puzzle
