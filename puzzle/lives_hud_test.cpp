// The level's lives countdown on the resource bar follows the saved refill
// time, as the home's does: time spent away and slow motion do not make it
// drift, and a life that comes back shows at once.
#include <gtest/gtest.h>

#include "core/config/main_template.h"
#include "core/config/orchid_template.h"
#include "core/save/player_data.h"
#include "host/time.h"
#include "puzzle/testing/puzzle_fixture.h"

namespace {

using puzzle_testing::PuzzleRun;

TEST_F(PuzzleRun, TheLivesCountdownFollowsTheSavedRefillTime) {
  engine().clock().SetFixed(1'800'000'000);
  auto& data = PlayerData::Instance();
  data.SetLifeTime(false);
  data.SetLifeTime(false);
  const int lives = data.GetLifeCount();
  auto& gm = GameManager::Instance();
  const int recover = gm.GetMainTemplate()->OrchidPara->LifeRecoverTime;
  engine().RunFor(0.6f);
  EXPECT_EQ(scene->ccHeartTime_Text()->text(), gm.GetShowTime(data.GetLifeTimeSharp(), false));
  // Slow motion and time spent away: the label still shows the saved time.
  host::Time::SetTimeScale(0.3f);
  engine().clock().Advance(recover / 2);
  engine().RunFor(2);  // the label is redrawn every half second of game time
  EXPECT_EQ(scene->ccHeartTime_Text()->text(), gm.GetShowTime(data.GetLifeTimeSharp(), false));
  host::Time::SetTimeScale(1);
  // One period later a life is back, and the count shows it.
  engine().clock().Advance(recover);
  engine().RunFor(0.6f);
  EXPECT_EQ(scene->ccHeartNumber_Text()->text(), std::to_string(lives + 1));
  EXPECT_EQ(scene->ccHeartTime_Text()->text(), gm.GetShowTime(data.GetLifeTimeSharp(), false));
}

}  // namespace
