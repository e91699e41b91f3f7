/*
 * Checks how the tray places tiles, finds triples, detects a loss, undoes and picks a hint, by
 * filling trays through Insert and comparing what is left. Filled numbers tiles in the order they
 * are tapped, so an id tells when a tile came while its index in Tiles tells where it stands, and
 * several tests rely on those two orders differing. Kinds reduces both Tiles and UndoList to plain
 * numbers for comparison.
 */
#include "puzzle/model/tray.h"

#include <gtest/gtest.h>

namespace puzzle {
namespace {

std::vector<int> Kinds(const std::vector<Tile>& tiles) {
  std::vector<int> out;
  for (const auto& t : tiles) out.push_back(t.kind);
  return out;
}

// Tiles with ids 1, 2, ... and these kinds, inserted in turn.
Tray Filled(std::initializer_list<int> kinds) {
  Tray tray;
  int id = 0;
  // Braced values are evaluated left to right, so ++id comes first and the third field, x, gets
  // the same new number. The undo test reads it back.
  for (int k : kinds) tray.Insert({++id, 1, id, 1, k});
  return tray;
}

// In the last row the second 1 comes sixth but lands at index 1, just after the first 1, and
// pushes the other kinds right. The undo list still grows by one for each tap.
TEST(ModelTray, ATileGoesAfterTheLastOfItsKind) {
  struct Case {
    std::initializer_list<int> taps;
    std::vector<int> tray;
    int lastAt;
  } cases[] = {
      {{1}, {1}, 0},
      {{1, 2, 1}, {1, 1, 2}, 1},
      {{1, 2, 3, 2}, {1, 2, 2, 3}, 2},
      {{3, 2, 1}, {3, 2, 1}, 2},
      {{1, 2, 3, 4, 3, 1}, {1, 1, 2, 3, 3, 4}, 1},
  };
  for (const auto& c : cases) {
    Tray tray;
    int id = 0, at = -1;
    for (int k : c.taps) at = tray.Insert({++id, 1, id, 1, k});
    EXPECT_EQ(Kinds(tray.Tiles()), c.tray);
    EXPECT_EQ(at, c.lastAt);
    EXPECT_EQ(tray.UndoList().size(), c.taps.size());
  }
}

TEST(ModelTray, RunStartIsTheRightmostRunOfThree) {
  struct Case {
    std::initializer_list<int> kinds;
    int start;
  } cases[] = {
      {{}, -1},
      {{1, 1, 2, 2}, -1},
      {{1, 1, 1}, 0},
      {{2, 1, 1, 1, 3}, 1},
      {{2, 2, 2, 1, 1, 1}, 3},
      {{1, 1, 1, 1}, 0},  // the first three of four leave
  };
  for (const auto& c : cases) EXPECT_EQ(Filled(c.kinds).RunStart(), c.start);
}

TEST(ModelTray, OverflowsOnlyWhenFullWithNoTriple) {
  EXPECT_FALSE(Filled({1, 2, 3, 4, 5, 6}).Overflows(Tray::kSlots));
  EXPECT_TRUE(Filled({1, 2, 3, 4, 5, 6, 7}).Overflows(Tray::kSlots));
  EXPECT_FALSE(Filled({1, 2, 3, 4, 5, 6, 7}).Overflows(Tray::kSlots + 1)) << "the extra slot";
  EXPECT_TRUE(Filled({1, 2, 3, 4, 5, 6, 7, 8}).Overflows(Tray::kSlots + 1));
  // Seven tiles fill the seven slots, but the last 1 makes a run at index 0, so RunStart is not -1
  // and the tray is not lost.
  EXPECT_FALSE(Filled({1, 1, 2, 3, 4, 5, 1}).Overflows(Tray::kSlots)) << "a third alike";
}

TEST(ModelTray, ATripleLeavesTheTrayAndTheUndoList) {
  Tray tray = Filled({1, 1, 2, 3, 4, 5, 1});
  ASSERT_EQ(Kinds(tray.Tiles()), (std::vector<int>{1, 1, 1, 2, 3, 4, 5}));
  auto triple = tray.TakeTriple(tray.RunStart());
  // The third 1 was tapped seventh, yet stands at index 2, so the triple holds ids 1, 2 and 7.
  EXPECT_EQ(triple[0].id, 1);
  EXPECT_EQ(triple[1].id, 2);
  EXPECT_EQ(triple[2].id, 7);
  EXPECT_EQ(Kinds(tray.Tiles()), (std::vector<int>{2, 3, 4, 5}));
  EXPECT_EQ(Kinds(tray.UndoList()), (std::vector<int>{2, 3, 4, 5}));
}

TEST(ModelTray, UndoTakesTheTileThatCameLastWhereverItStands) {
  // The tray reads 1, 1, 2 with id 3 in the middle: Undo must go by arrival, not take the tile at
  // the right end.
  Tray tray = Filled({1, 2, 1});
  auto back = tray.Undo();
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->id, 3);
  EXPECT_EQ(back->x, 3) << "the tile keeps its cell for the board";
  EXPECT_EQ(Kinds(tray.Tiles()), (std::vector<int>{1, 2}));
  tray.Undo();
  tray.Undo();
  EXPECT_TRUE(tray.Empty());
  EXPECT_FALSE(tray.Undo().has_value());
}

TEST(ModelTray, TakeKindEmptiesAKindFromBoth) {
  Tray tray = Filled({1, 2, 1, 3});
  EXPECT_EQ(tray.TakeKind(1).size(), 2u);
  EXPECT_EQ(Kinds(tray.Tiles()), (std::vector<int>{2, 3}));
  EXPECT_EQ(Kinds(tray.UndoList()), (std::vector<int>{2, 3}));
  EXPECT_TRUE(tray.TakeKind(9).empty());
}

TEST(ModelTray, AHintCompletesTheFirstKindTheBoardCanFinish) {
  Tray tray = Filled({4, 5, 5});
  // Kind 4 misses two, kind 5 one.
  EXPECT_EQ(tray.KindToComplete([](int) { return 3; })->kind, 4);
  EXPECT_EQ(tray.KindToComplete([](int) { return 3; })->missing, 2);
  // With one tile of any kind on offer, kind 4 still misses two and is passed over, while kind 5
  // misses just one.
  auto onlyOne = tray.KindToComplete([](int kind) { return kind == 5 ? 1 : 1; });
  ASSERT_TRUE(onlyOne.has_value());
  EXPECT_EQ(onlyOne->kind, 5);
  EXPECT_EQ(onlyOne->missing, 1);
  EXPECT_FALSE(tray.KindToComplete([](int) { return 0; }).has_value());
  EXPECT_FALSE(tray.TripleWaiting());
  EXPECT_TRUE(Filled({4, 4, 4, 5}).TripleWaiting());
}

}  // namespace
}  // namespace puzzle
