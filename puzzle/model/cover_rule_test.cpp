/*
 * Checks the cover rule from the single pair up to the whole board. A table of hand-placed pairs
 * goes through PlaceOf into Covers, and the same pairs then go through CoverGrid and FreeByPairs,
 * so the three must agree. Random boards compare the grid with the quadratic answer, and further
 * tests cover a gap between layers, an empty board and a grid used more than once. The last test
 * is about Board itself: the order of its lists and what stays after tiles are removed.
 */
#include "puzzle/model/cover_rule.h"

#include <gtest/gtest.h>

#include <random>

namespace puzzle {
namespace {

// One pair of tiles with the offset of each one's layer. Only layer, x, y and the offsets reach
// the rule; the ids just fill the Tile.
struct CoverCase {
  const char* what;
  Tile above;
  HalfCells aboveOffset;
  Tile below;
  HalfCells belowOffset;
  bool covered;
};

TEST(CoverRule, TableOfCases) {
  // In half cells, cell 3 has its centre at 6. An offset of 1 on both axes puts the upper tile at
  // (7, 7), one step away each way, so it covers. Cell 4 without offset is at 8, two steps away,
  // until a lower offset of 1 moves the other centre to 7.
  const CoverCase cases[] = {
      {"same cell", {1, 2, 3, 3}, {}, {2, 1, 3, 3}, {}, true},
      {"half a cell along x", {1, 2, 3, 3}, {1, 0}, {2, 1, 3, 3}, {}, true},
      {"half a cell along -y", {1, 2, 3, 3}, {0, -1}, {2, 1, 3, 3}, {}, true},
      {"half a cell along both (0.707)", {1, 2, 3, 3}, {1, 1}, {2, 1, 3, 3}, {}, true},
      {"half a cell along both, the other diagonal", {1, 2, 3, 3}, {-1, 1}, {2, 1, 3, 3}, {}, true},
      {"a whole cell along x only touches", {1, 2, 4, 3}, {}, {2, 1, 3, 3}, {}, false},
      {"a whole cell by offsets only touches", {1, 2, 3, 3}, {2, 0}, {2, 1, 3, 3}, {}, false},
      {"a whole cell diagonally", {1, 2, 4, 4}, {}, {2, 1, 3, 3}, {}, false},
      {"one and a half cells", {1, 2, 4, 3}, {1, 0}, {2, 1, 3, 3}, {}, false},
      {"half a cell along x, one along y", {1, 2, 3, 4}, {1, 0}, {2, 1, 3, 3}, {}, false},
      {"both layers offset alike", {1, 2, 3, 3}, {1, 0}, {2, 1, 3, 3}, {1, 0}, true},
      {"both offset alike, a cell apart", {1, 2, 4, 3}, {1, 0}, {2, 1, 3, 3}, {1, 0}, false},
      {"the lower layer's offset closes the gap", {1, 2, 4, 3}, {}, {2, 1, 3, 3}, {1, 0}, true},
      {"layer 3 over layer 1", {1, 3, 3, 3}, {}, {2, 1, 3, 3}, {}, true},
      {"the same layer never covers", {1, 2, 3, 3}, {}, {2, 2, 3, 3}, {1, 0}, false},
      {"a lower layer never covers", {1, 1, 3, 3}, {}, {2, 2, 3, 3}, {}, false},
  };
  for (const auto& c : cases) {
    const Placed a = PlaceOf(c.above.layer, c.above.x, c.above.y, c.aboveOffset);
    const Placed b = PlaceOf(c.below.layer, c.below.x, c.below.y, c.belowOffset);
    EXPECT_EQ(Covers(a, b), c.covered) << c.what;
    // The whole-board answers agree with the pair (either way round).
    CoverGrid grid;
    const std::vector<Placed> both = {a, b};
    // The first answer is for a, which is free unless b covers it. That happens in the last row,
    // where b is on the higher layer.
    const std::vector<bool> free = {!Covers(b, a), !c.covered};
    EXPECT_EQ(grid.Free(both), free) << c.what;
    EXPECT_EQ(FreeByPairs(both), free) << c.what;
  }
}

// Layer 3's offset puts tile 3 at (7, 7), one step from tile 1 at (6, 6), so it covers across
// layer 2. Tile 2 at (12, 12) is too far away to cover or be covered.
TEST(CoverRule, ATileOfLayerThreeCoversLayerOneWithNothingBetween) {
  Board board;
  board.AddLayer(1, {});
  board.AddLayer(2, {});
  board.AddLayer(3, {1, 1});
  board.Add({1, 1, 3, 3});
  board.Add({2, 2, 6, 6});
  board.Add({3, 3, 3, 3});
  EXPECT_EQ(board.FreeTiles(board.Tiles()), (std::vector<bool>{false, true, true}));
  // The whole-board answers come top layer first.
  CoverGrid grid;
  const auto& answers = grid.Free(board);
  // The ids run against the order of adding, so free has to be read through ids and not by the
  // board's own list.
  EXPECT_EQ(answers.ids, (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(answers.free, (std::vector<unsigned char>{1, 1, 0}));
}

TEST(CoverRule, GridAgreesWithEveryPairOverRandomBoards) {
  // The fixed seed repeats the same numbers on each run, and the round in the message tells which
  // board failed.
  std::mt19937 rng(20261228);
  for (int round = 0; round < 300; ++round) {
    const int layers = 1 + static_cast<int>(rng() % 8);
    const int size = 1 + static_cast<int>(rng() % 9);
    std::vector<Placed> tiles;
    for (int k = 1; k <= layers; ++k) {
      // Braces evaluate left to right, so x is drawn before y and the sequence stays fixed.
      HalfCells offset{static_cast<int>(rng() % 3) - 1, static_cast<int>(rng() % 3) - 1};
      for (int y = 1; y <= size; ++y)
        for (int x = 1; x <= size; ++x)
          if (rng() % 3 == 0) tiles.push_back(PlaceOf(k, x, y, offset));
    }
    // The grid does not rely on the tiles coming sorted by layer.
    std::shuffle(tiles.begin(), tiles.end(), rng);
    CoverGrid grid;
    ASSERT_EQ(grid.Free(tiles), FreeByPairs(tiles)) << "round " << round;
  }
}

TEST(CoverRule, GridAnswersAnEmptyBoardAndReusesItsBuffer) {
  CoverGrid grid;
  // The vector type is spelled out because bare braces could also mean an empty Board, which would
  // make the call ambiguous.
  EXPECT_TRUE(grid.Free(std::vector<Placed>{}).empty());
  EXPECT_EQ(grid.Free({{2, 10, 10}, {1, 11, 11}}), (std::vector<bool>{true, false}));
  // A later, smaller board starts from a clear grid.
  EXPECT_EQ(grid.Free({{1, 11, 11}}), (std::vector<bool>{true}));
}

TEST(Board, KeepsLayerKeysAndListOrder) {
  Board board;
  board.AddLayer(1, {});
  board.AddLayer(2, {1, 0});
  board.Add({7, 1, 1, 1, 4});
  board.Add({8, 2, 1, 1, 5});
  board.Add({9, 1, 2, 1, 4});
  EXPECT_EQ(board.Count(), 3);
  EXPECT_EQ(board.Offset(2), (HalfCells{1, 0}));
  EXPECT_EQ(board.OfKind(4).size(), 2u);
  ASSERT_EQ(board.TilesTopFirst().size(), 3u);
  EXPECT_EQ(board.TilesTopFirst()[0].id, 8);
  // Tile 9 was added last but comes second: Tiles goes through layer 1 (7, 9) before layer 2 (8).
  EXPECT_EQ(board.Tiles()[1].id, 9);
  EXPECT_TRUE(board.Remove(8));
  EXPECT_FALSE(board.Remove(8));
  EXPECT_EQ(board.Layers().count(2), 1u) << "an emptied layer keeps its key";
  EXPECT_TRUE(board.SetKind(9, 6));
  EXPECT_EQ(board.Find(9)->kind, 6);
  // Tile 8 is gone by now, so there is nothing to change and the call reports false.
  EXPECT_FALSE(board.SetKind(8, 6));
  board.ClearTiles();
  EXPECT_EQ(board.Count(), 0);
  EXPECT_EQ(board.Layers().size(), 2u);
}

}  // namespace
}  // namespace puzzle
