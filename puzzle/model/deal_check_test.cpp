/*
 * Feeds hand-made plans to CheckDeal and compares the whole message, so a changed wording or a
 * changed order of checks fails here. The table holds plans that pass next to plans built to trip
 * one particular check, many of them a valid plan with a single field altered. A second test
 * changes one plan step by step to reach the limits on kinds for random goals and for the
 * remaining tiles.
 */
#include "puzzle/model/deal_check.h"

#include <gtest/gtest.h>

namespace puzzle {
namespace {

// Builds a per-kind plan over 24 kinds; each goal is written as kind, count, create. The default
// of 4 kinds leaves some over for tiles outside one or two goals.
DealPlan PerKind(int tiles, std::vector<DealPlan::GoalEntry> goals, int levelTileNumber = 4) {
  DealPlan p;
  p.goal = DealPlan::Goal::PerKind;
  p.tiles = tiles;
  p.kindCount = 24;
  p.levelTileNumber = levelTileNumber;
  p.goals = std::move(goals);
  return p;
}

TEST(DealCheck, TableOfPlans) {
  DealPlan designed;
  designed.goal = DealPlan::Goal::Designed;
  designed.kindCount = 24;
  designed.tiles = 6;
  designed.designedKinds = {1, 1, 1, 99, 99, 99};
  DealPlan designedTwo = designed;
  // Kind 1 is split between both ends: only the totals matter, not the order.
  designedTwo.designedKinds = {1, 1, 2, 2, 2, 1};
  DealPlan designedOdd = designed;
  // Kinds 2 and 3 both fail, and the lower one is reported.
  designedOdd.designedKinds = {1, 1, 1, 2, 2, 3};
  DealPlan designedBad = designed;
  // Three of kind 25 would pass the count, so it is the range test that must catch this.
  designedBad.designedKinds = {1, 1, 1, 25, 25, 25};
  DealPlan triples;
  triples.goal = DealPlan::Goal::TripleCount;
  triples.kindCount = 24;
  triples.tiles = 12;
  triples.levelTileNumber = 3;
  DealPlan triplesOdd = triples;
  triplesOdd.tiles = 10;
  DealPlan triplesNoKinds = triples;
  triplesNoKinds.levelTileNumber = 0;
  DealPlan empty = triples;
  empty.tiles = 0;
  // The goal stays at its default, Other, so only the name and a tile count are needed.
  DealPlan other;
  other.tiles = 3;
  other.goalName = "Continue";
  // Could be dealt but for the flag: 6 tiles remain and 3 kinds are left for them.
  DealPlan shortLists = PerKind(12, {{3, 6, 6}});
  shortLists.goalListsShort = true;

  // The passing random-goal row leaves 21 - 9 = 12 tiles for 4 - 2 = 2 kinds. In the row with all
  // goal tiles nothing remains, so 2 kinds for 2 goals are enough.
  struct Case {
    const char* what;
    DealPlan plan;
    std::string problem;
  } cases[] = {
      {"designed in threes, the special kind too", designed, ""},
      {"designed, two kinds in threes", designedTwo, ""},
      {"designed, kind 2 twice", designedOdd, "kind 2 has 2 tiles, which never all clear"},
      {"designed, no such kind", designedBad,
       "a designed tile has kind 25 (kinds are 1 to 24 and 99)"},
      {"triples", triples, ""},
      {"triples, 10 tiles", triplesOdd, "10 tiles do not come in threes"},
      {"triples, no kinds", triplesNoKinds, "LevelTileNumber 0 is not from 1 to 24"},
      {"no tiles", empty, "the stage has no tiles"},
      {"another task type", other, "task type Continue deals no kinds"},
      {"per kind with a random goal", PerKind(21, {{3, 6, 6}, {0, 3, 3}}), ""},
      {"per kind, all goal tiles", PerKind(9, {{3, 6, 6}, {5, 3, 3}}, 2), ""},
      {"per kind, no goals", PerKind(9, {}), "TargetTileList is empty"},
      {"per kind, short lists", shortLists,
       "CountList or CountCreateList has fewer entries than TargetTileList"},
      {"per kind, not numbers", PerKind(9, {{3, std::nullopt, 6}}), "goal 1 is not numbers"},
      {"per kind, no such kind", PerKind(9, {{30, 6, 6}}), "goal kind 30 does not exist"},
      {"per kind, a kind twice", PerKind(12, {{3, 3, 3}, {3, 3, 3}}),
       "goal kind 3 is listed twice"},
      {"per kind, dealt not in threes", PerKind(12, {{3, 4, 4}}),
       "CountCreateList entry 4 is not a multiple of 3"},
      {"per kind, more dealt than tiles", PerKind(6, {{3, 9, 9}}),
       "the goals deal 9 tiles and the stage has 6"},
      {"per kind, the rest not in threes", PerKind(10, {{3, 6, 6}}),
       "4 tiles outside the goals do not come in threes"},
      {"per kind, no kind for the rest", PerKind(12, {{3, 6, 6}}, 1),
       "LevelTileNumber 1 leaves no kind for the tiles outside the goals"},
  };
  for (const auto& c : cases) EXPECT_EQ(CheckDeal(c.plan), c.problem) << c.what;
}

TEST(DealCheck, RandomGoalsNeedFreeKinds) {
  DealPlan p = PerKind(9, {{1, 3, 3}, {0, 3, 3}, {0, 3, 3}}, 3);
  // One fixed goal leaves a single kind for two random goals.
  p.kindCount = 2;
  EXPECT_EQ(CheckDeal(p), "too few kinds are left for the random goals");
  // Now two kinds are free for the two random goals, and 9 dealt of 9 tiles leaves nothing else to
  // check.
  p.kindCount = 3;
  EXPECT_EQ(CheckDeal(p), "");
  // Three tiles now remain, but the three goals already use the row's three kinds.
  p.tiles = 12;
  EXPECT_EQ(CheckDeal(p), "LevelTileNumber 3 leaves no kind for the tiles outside the goals");
  // The row allows a fourth kind, yet the goals take all three that exist.
  p.levelTileNumber = 4;
  EXPECT_EQ(CheckDeal(p), "no kind is left outside the goals");
}

}  // namespace
}  // namespace puzzle
