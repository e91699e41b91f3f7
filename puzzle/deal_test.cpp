// Dealing the kinds of a stage, question tiles, and rows whose dealing
// cannot come out in threes.
#include <gtest/gtest.h>

#include <map>

#include "host/log.h"
#include "host/ui/image.h"
#include "puzzle/testing/puzzle_fixture.h"

using namespace puzzle_testing;

namespace {

// Builds boards whose tiles carry no kind yet and counts what the dealing made of them.
class DealTest : public PuzzleRun {
 protected:
  // A kind that is not on the board has no entry, so comparing whole maps also proves that no
  // other kind was dealt.
  std::map<int, int> KindCounts() {
    std::map<int, int> out;
    for (auto* v : scene->BoardTiles()) ++out[v->Type];
    return out;
  }
  // Turning IsLvAppoint off makes the stage deal its kinds; with the designed row they stay as the
  // board gives them.
  static std::shared_ptr<LevelTemplate> DealtRow() {
    auto row = DesignedRow();
    row->IsLvAppoint = false;
    return row;
  }
  // Fills rows of seven with kind 0, meaning not yet dealt: i = 6 gives (7, 1) and i = 7 starts
  // the next row at (1, 2).
  static LayerSpec Blank(int n) {
    LayerSpec l;
    for (int i = 0; i < n; ++i) l.cells.push_back({1 + i % 7, 1 + i / 7, 0});
    return l;
  }
};

TEST_F(DealTest, TripleGoalDealsTheFirstKindsInThrees) {
  auto row = DealtRow();
  // Twelve tiles make four threes, and two kinds share them evenly, so each gets 6.
  row->LevelTileNumber = 2;
  ASSERT_TRUE(Load(Board({Blank(12)}), row));
  const auto& order = GameManager::Instance().TileTypeList;
  EXPECT_EQ(KindCounts(), (std::map<int, int>{{order[0], 6}, {order[1], 6}}));
  ExpectViewsMatchTheModel();
}

TEST_F(DealTest, PerKindGoalWithARandomGoalKind) {
  auto row = DealtRow();
  row->TaskType = EnumTaskType::EliminateTypeAndCount;
  row->LevelTileNumber = 4;
  // Kind 0 in the goal list asks for a random kind. The goals take 6 and 3 of the 21 tiles, and
  // the other 12 are dealt from the remaining kinds.
  row->TargetTileList = "3_0";
  row->CountList = "6_3";
  row->CountCreateList = "6_3";
  // Several seeds, so that the random goal does not differ from kind 3 by one lucky draw.
  for (std::uint64_t seed : {1u, 2u, 3u}) {
    engine().random().Seed(seed);
    ASSERT_TRUE(Load(Board({Blank(21)}), row));
    ASSERT_EQ(scene->TypeList.size(), 2u);
    EXPECT_EQ(scene->TypeList[0], "3");
    // An unreadable entry would give 0, and the count check for that kind would then fail.
    int random = ParseIntOr(scene->TypeList[1], 0);
    EXPECT_NE(random, 3);
    auto counts = KindCounts();
    EXPECT_EQ(counts[3], 6);
    EXPECT_EQ(counts[random], 3);
    int rest = 0;
    for (auto [kind, n] : counts) {
      EXPECT_EQ(n % 3, 0) << kind;
      if (kind != 3 && kind != random) rest += n;
    }
    EXPECT_EQ(rest, 12);
    EXPECT_EQ(scene->TaskIconDic.size(), 2u);
  }
}

TEST_F(DealTest, DesignedLevelKeepsItsKinds) {
  ASSERT_TRUE(Load(Board({Row({4, 4, 4, 7, 7, 7})})));
  EXPECT_EQ(KindCounts(), (std::map<int, int>{{4, 3}, {7, 3}}));
  EXPECT_EQ(At(1, 1, 1)->Image_Icon->sprite()->name, "tile_season01_4");
}

TEST_F(DealTest, QuestionTilesPerLayerAndStage) {
  auto row = DealtRow();
  // The underscore separates stages and the commas separate layers: the first stage hides 2, 0 and
  // 1 tiles on its three layers, the second none.
  row->MaskIcon = "2,0,1_0";
  LayerSpec a = Blank(6), b = Blank(3), c = Blank(3);
  // The layers lie on different rows, so they share no cell, and 6 + 3 + 3 = 12 tiles still deal
  // in threes.
  c.cells = {{7, 7, 0}, {6, 7, 0}, {5, 7, 0}};
  b.cells = {{7, 5, 0}, {6, 5, 0}, {5, 5, 0}};
  ASSERT_TRUE(Load(Board({a, b, c}), row));
  auto masked = [&](int key) {
    int n = 0;
    for (auto* v : Layer(key)) n += v->ShowMask;
    return n;
  };
  EXPECT_EQ(masked(1), 2);
  EXPECT_EQ(masked(2), 0);
  EXPECT_EQ(masked(3), 1);
  // Moves on to the second stage by hand: the old tiles and level data go first, then the progress
  // picks the stage that LoadStage reads its mask counts for.
  scene->ClearStageTiles();
  scene->ClearBeforeLevelData();
  scene->CurrentLevelProgress = 2;
  ASSERT_TRUE(scene->LoadStage(row, Board({a, b, c}), "fixture"));
  EXPECT_EQ(masked(1) + masked(3), 0);
}

TEST_F(DealTest, RowsWhoseDealingCannotComeOutInThreesAreRefused) {
  // Each row breaks one rule, and its last field is a piece of the error expected in the log. With
  // one kind and a goal of 3 out of 12 tiles, for example, 9 tiles are left without a kind.
  struct Case {
    const char* what;
    int tiles;
    EnumTaskType type;
    int levelTileNumber;
    const char *targets, *counts, *creates;
    const char* logged;
  } cases[] = {
      {"tiles not in threes", 10, EnumTaskType::EliminateCount, 3, "", "", "", "threes"},
      {"more kinds than exist", 12, EnumTaskType::EliminateCount, 40, "", "", "",
       "LevelTileNumber"},
      {"no kinds", 12, EnumTaskType::EliminateCount, 0, "", "", "", "LevelTileNumber"},
      {"goal of two tiles", 12, EnumTaskType::EliminateTypeAndCount, 3, "3", "2", "2",
       "multiple of 3"},
      {"goals over the board", 6, EnumTaskType::EliminateTypeAndCount, 3, "3", "9", "9",
       "the goals deal"},
      {"no kind left for the rest", 12, EnumTaskType::EliminateTypeAndCount, 1, "3", "3", "3",
       "leaves no kind"},
      {"unknown goal kind", 12, EnumTaskType::EliminateTypeAndCount, 3, "55", "3", "3",
       "does not exist"},
      {"a task type that deals nothing", 12, EnumTaskType::DressUp, 3, "", "", "",
       "deals no kinds"},
  };
  for (const auto& c : cases) {
    auto row = DealtRow();
    row->TaskType = c.type;
    row->LevelTileNumber = c.levelTileNumber;
    row->TargetTileList = c.targets;
    row->CountList = c.counts;
    row->CountCreateList = c.creates;
    // A fresh capture for each case keeps an earlier case's error from satisfying this one.
    host::LogCapture log;
    LoadingScene::Loading = true;
    EXPECT_FALSE(Load(Board({Blank(c.tiles)}), row)) << c.what;
    EXPECT_TRUE(log.ContainsError(c.logged)) << c.what;
  }
}

TEST_F(DealTest, ShuffleNeverDrawsTheLastIndex) {
  // n = 2: step 0 draws 0 (no move), step 1 draws 0 and swaps: always swapped.
  for (int i = 0; i < 20; ++i) {
    std::vector<int> v{1, 2};
    GameScene::Shuffle(v);
    EXPECT_EQ(v, (std::vector<int>{2, 1}));
  }
  // A single element has nothing to change places with and comes back as it was.
  std::vector<int> one{5};
  EXPECT_EQ(GameScene::Shuffle(one), (std::vector<int>{5}));
}

}  // namespace
