/*
 * Plays triples into each form of goal and checks when it counts as met, with Won given a board
 * that still holds tiles so that only the goal can win.
 */
#include "puzzle/model/goals.h"

#include <gtest/gtest.h>

namespace puzzle {
namespace {

TEST(Goals, TripleCountIsMetAtItsShareOfThrees) {
  Goals goals = Goals::Triples(18);
  EXPECT_EQ(goals.TripleTarget(), 6);
  for (int i = 0; i < 5; ++i) {
    // The kinds differ on purpose, as a triple count ignores them.
    EXPECT_TRUE(goals.OnTriple(1 + i).advanced);
    EXPECT_FALSE(goals.Won(10)) << "triple " << i + 1;
  }
  goals.OnTriple(2);
  EXPECT_TRUE(goals.Won(10)) << "the sixth triple wins with tiles left";
  goals.ResetTriples();
  EXPECT_EQ(goals.TriplesDone(), 0);
  EXPECT_FALSE(goals.Met());
}

TEST(Goals, PerKindCountsOnlyUnfinishedGoalKinds) {
  Goals goals = Goals::PerKind({{3, 6}, {5, 3}});
  EXPECT_FALSE(goals.OnTriple(4).advanced) << "a kind with no goal";
  auto first = goals.OnTriple(3);
  EXPECT_TRUE(first.advanced);
  EXPECT_FALSE(first.finished);
  EXPECT_TRUE(goals.OnTriple(3).finished);
  // Kind 3 reached 6 of 6, so this triple changes nothing and collected stays at 6 below.
  EXPECT_FALSE(goals.OnTriple(3).advanced) << "a finished goal takes no more";
  EXPECT_EQ(goals.Kinds().at(3).collected, 6);
  EXPECT_FALSE(goals.Won(5));
  EXPECT_TRUE(goals.OnTriple(5).finished);
  EXPECT_TRUE(goals.Won(5));
}

TEST(Goals, TheEmptyBoardWinsWhateverTheGoal) {
  EXPECT_TRUE(Goals().Won(0));
  // Without a goal, one tile left is enough to withhold the win.
  EXPECT_FALSE(Goals().Won(1));
  EXPECT_TRUE(Goals::Triples(300).Won(0));
  EXPECT_TRUE(Goals::PerKind({{3, 6}}).Won(0));
  EXPECT_TRUE(Goals::PerKind({}).Met()) << "no goal icons count as finished";
}

}  // namespace
}  // namespace puzzle
