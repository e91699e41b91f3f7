// Every shipped level, dealt with five seeds, can be won without tools.
#include <gtest/gtest.h>

#include <iostream>

#include "puzzle/solver/board_solver.h"
#include "puzzle/solver/puzzle_autoplay.h"
#include "puzzle/testing/puzzle_fixture.h"

using namespace puzzle_testing;

namespace {

class ShippedLevels : public PuzzleRun {};

TEST_F(ShippedLevels, EveryStageIsWonForMostSeeds) {
  constexpr int kSeeds = 5;
  LoadingScene::Loading = true;  // a refused stage stays here to be reported
  std::vector<std::string> failures;
  for (const auto& [key, row] : LevelTemplate::Dic()) {
    int stages = static_cast<int>(SplitText(row->LevelName, ',').size());
    for (int stage = 1; stage <= stages; ++stage) {
      int wins = 0;
      for (int seed = 1; seed <= kSeeds; ++seed) {
        engine().random().Seed(static_cast<std::uint64_t>(seed));
        scene->ClearStageTiles();
        scene->ClearBeforeLevelData();
        if (!scene->LoadGameMap(key, stage)) {
          failures.push_back("level " + key + " stage " + std::to_string(stage) + ": " +
                             scene->LoadError);
          break;
        }
        if (BoardSolver::Solve(PuzzleAutoplay::BoardOf(*scene))) ++wins;
      }
      std::cout << "level " << key << " stage " << stage << ": won " << wins << "/" << kSeeds
                << "\n";
      if (wins * 2 <= kSeeds)
        failures.push_back("level " + key + " stage " + std::to_string(stage) + " won " +
                           std::to_string(wins) + "/" + std::to_string(kSeeds));
    }
  }
  for (const auto& f : failures) ADD_FAILURE() << f;
}

TEST_F(ShippedLevels, TheSameSeedDealsTheSameBoard) {
  auto deal = [&](std::uint64_t seed) {
    // A run starts from the kinds in order; each deal reorders them further.
    GameManager::Instance().TileTypeList.clear();
    engine().random().Seed(seed);
    scene->ClearStageTiles();
    scene->ClearBeforeLevelData();
    EXPECT_TRUE(scene->LoadGameMap("3", 1));
    std::vector<int> kinds;
    for (auto& t : PuzzleAutoplay::BoardOf(*scene).tiles) kinds.push_back(t.kind);
    return kinds;
  };
  auto a = deal(11), b = deal(11), c = deal(12);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}

TEST(BoardSolverRules, TrayLimitAndCovering) {
  // Two layers: a tile of kind 9 on top covers the kind-1 tile below.
  BoardSolver::Board b;
  b.tiles = {{1, 1, 2, 2, 1}, {2, 2, 2, 2, 9},   {3, 1, 6, 6, 1},
             {4, 1, 8, 8, 1}, {5, 1, 10, 10, 9}, {6, 1, 12, 12, 9}};
  auto plan = BoardSolver::Solve(b);
  ASSERT_TRUE(plan);
  EXPECT_EQ(plan->size(), 6u);
  // The covered tile never goes before the one on top of it.
  auto pos = [&](int id) { return std::find(plan->begin(), plan->end(), id) - plan->begin(); };
  EXPECT_LT(pos(2), pos(1));
  // Seven single kinds with a tray of seven: no win.
  BoardSolver::Board loss;
  for (int k = 1; k <= 7; ++k) loss.tiles.push_back({k, 1, 2 * k, 2, k});
  EXPECT_FALSE(BoardSolver::Solve(loss));
}

}  // namespace
