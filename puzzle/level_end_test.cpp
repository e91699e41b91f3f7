// The level-end sequence's grading of leftover tiles.
#include <gtest/gtest.h>

#include "puzzle/game_scene.h"
#include "puzzle/testing/puzzle_fixture.h"
#include "results/ui_win.h"

namespace {

using Grade = GameScene::Grade;

struct GradeCase {
  int left;
  bool board;
  int min, mid, max;
  Grade expected;
};

TEST(LevelEndGrade, OneGradeTheHighestThatApplies) {
  const GradeCase cases[] = {
      {4, true, 5, 10, 15, Grade::BelowMin},
      {5, true, 5, 10, 15, Grade::Nice},
      {9, true, 5, 10, 15, Grade::Nice},
      {10, true, 5, 10, 15, Grade::Perfect},
      {15, true, 5, 10, 15, Grade::Unbelievable},
      {40, true, 5, 10, 15, Grade::Unbelievable},
      // Leftovers only in the tray that reach max: no praise.
      {15, false, 5, 10, 15, Grade::None},
      // Thresholds out of order still give a single grade.
      {12, true, 15, 10, 5, Grade::Unbelievable},
      {7, true, 15, 10, 5, Grade::Unbelievable},
      {3, true, 15, 10, 5, Grade::BelowMin},
      {8, true, 5, 12, 10, Grade::Nice},
      {11, true, 5, 12, 10, Grade::Unbelievable},
  };
  for (const auto& c : cases)
    EXPECT_EQ(GameScene::GradeLeftover(c.left, c.board, c.min, c.mid, c.max), c.expected)
        << c.left << " left over " << c.min << "," << c.mid << "," << c.max;
}

}  // namespace

namespace {

TEST(SpecialLevelTalk, TheIdleEntryBracketsTheGoalFraction) {
  GameScene scene;
  scene.IdleInfoList = GameScene::ParseIdleInfo("0,idle,@5001,6|50,hurt,@5002,5|100,angry,@5003,4");
  ASSERT_EQ(scene.IdleInfoList.size(), 3u);
  EXPECT_FLOAT_EQ(scene.IdleInfoList[1].Progress, 0.5f);
  EXPECT_FLOAT_EQ(scene.IdleInfoList[2].TextAppearDelay, 4);
  const std::pair<float, const char*> cases[] = {
      {0, "idle"}, {0.3f, "hurt"}, {0.5f, "hurt"}, {0.51f, "angry"}, {1, "angry"}};
  for (const auto& [f, trigger] : cases) {
    auto info = scene.GetIdleInfo(f);
    ASSERT_TRUE(info) << f;
    EXPECT_EQ(info->TriggerName, trigger) << f;
  }
  // A count goal has no fraction, an empty table no entry: the NPC keeps quiet.
  EXPECT_FALSE(scene.GetCurrentPercent());
  EXPECT_FALSE(scene.GetIdleInfo(scene.GetCurrentPercent()));
  scene.IdleInfoList.clear();
  EXPECT_FALSE(scene.GetIdleInfo(0.5f));
  EXPECT_FALSE(scene.GetIdleInfo(0.0f));
}

}  // namespace

namespace {

class BombTest : public puzzle_testing::PuzzleRun {};

TEST_F(BombTest, ABombHitShakesBlocksInputThenPullsOnceAHintLetsGo) {
  ASSERT_TRUE(Load(puzzle_testing::Board({puzzle_testing::Row({1, 1, 1, 2, 2, 2})})));
  // A hint still holds the tray when the bomb lands: its pull waits, it is not lost.
  scene->CanTipsAction = false;
  scene->UIBoom();
  EXPECT_TRUE(scene->UseBoom);
  EXPECT_TRUE(scene->ccGameMaskPoint()->activeSelf());
  Settle(0.3f);
  EXPECT_TRUE(scene->IsUseBoom);
  EXPECT_TRUE(scene->TrayModel().Empty());
  scene->CanTipsAction = true;
  Settle(0.2f);
  EXPECT_EQ(scene->TrayModel().Size(), 3);
  Settle(2.2f);
  EXPECT_FALSE(scene->UseBoom);
  EXPECT_FALSE(scene->ccGameMaskPoint()->activeSelf());
}

TEST_F(BombTest, ABombAtTheLevelsEndPullsNothing) {
  ASSERT_TRUE(Load(puzzle_testing::Board({puzzle_testing::Row({1, 1, 1, 2, 2, 2})})));
  scene->IsGameOver = true;
  scene->ShowBoomHitEffect();
  Settle(0.5f);
  EXPECT_TRUE(scene->TrayModel().Empty());
}

}  // namespace

namespace {

class LevelEndRun : public puzzle_testing::PuzzleRun {};

// The end's sequence looks at the leftover tiles again after its first beat;
// a board cleared meanwhile leaves it nothing to burst, and the win still
// comes.
TEST_F(LevelEndRun, ABoardClearedDuringTheEndsFirstBeatIsPassedOver) {
  using puzzle_testing::Board;
  using puzzle_testing::Row;
  ASSERT_TRUE(Load(Board({Row({1, 1, 1, 2, 2, 2}), Row({3, 3, 3})})));
  ASSERT_FALSE(scene->BoardTiles().empty());
  scene->GameOverFuc(true);
  Settle(0.5f);
  scene->ClearStageTiles();
  Settle(5);
  EXPECT_TRUE(scene->BoardTiles().empty());
  EXPECT_NE(UIWin::Instance.get(), nullptr);
}

}  // namespace
