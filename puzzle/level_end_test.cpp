// The level-end sequence's grading of leftover tiles.
#include <gtest/gtest.h>

#include "puzzle/game_scene.h"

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
