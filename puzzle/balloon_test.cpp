// The rewarded balloon: its video's answer finds it however long the video
// plays, and a declined video leaves it to its own lifetime.
#include <gtest/gtest.h>

#include <string>

#include "core/save/player_data.h"
#include "host/handle.h"
#include "host/ui/button.h"
#include "puzzle/rv_balloon.h"
#include "puzzle/testing/puzzle_fixture.h"

namespace {

class BalloonTest : public puzzle_testing::PuzzleRun {
 protected:
  void SetUp() override {
    PuzzleRun::SetUp();
    app = StartApp();
    app->videoAvailable = true;
    auto& data = PlayerData::Instance();
    // Tips is the scarcest tool: the balloon offers it.
    data.AddUndoTool(3);
    data.AddRemapTool(3);
    tips = data.GetTipsToolCount();
  }
  // The balloon the scene's timer brings now; no other follows in the test.
  RvBalloon* Spawn() {
    scene->BallonAppearTime = 0;
    engine().Step();
    scene->BallonAppearTime = 1000;
    engine().Step();  // its first frame binds its button
    auto* point = scene->ccBalloonPoint();
    return point ? point->GetComponentInChildren<RvBalloon>() : nullptr;
  }
  core_testing::RecordingApplication* app = nullptr;
  int tips = 0;
};

TEST_F(BalloonTest, AVideoLongerThanTheBalloonsLifeStillGrantsItsTool) {
  auto* spawned = Spawn();
  ASSERT_NE(spawned, nullptr);
  host::Handle<RvBalloon> balloon(spawned);
  EXPECT_EQ(spawned->AdPosition, EnumAdPosition::BalloonTipsToolGet);
  spawned->Button_AD->Press();
  ASSERT_TRUE(static_cast<bool>(app->pendingVideo));
  // The video outlasts the balloon's 20 s.
  engine().RunFor(25);
  ASSERT_NE(balloon.get(), nullptr);
  app->FinishVideo(true);
  engine().RunFor(1);
  EXPECT_EQ(balloon.get(), nullptr);
  EXPECT_EQ(PlayerData::Instance().GetTipsToolCount(), tips + 1);
  EXPECT_EQ(scene->ccTipsNumber_Text()->text(), std::to_string(tips + 1));
}

TEST_F(BalloonTest, ADeclinedVideoChangesNothingAndTheBalloonStillExpires) {
  auto* spawned = Spawn();
  ASSERT_NE(spawned, nullptr);
  host::Handle<RvBalloon> balloon(spawned);
  spawned->Button_AD->Press();
  EXPECT_FALSE(spawned->Button_AD->interactable());
  engine().RunFor(5);
  app->FinishVideo(false);
  engine().Step();
  EXPECT_TRUE(spawned->Button_AD->interactable());
  EXPECT_EQ(PlayerData::Instance().GetTipsToolCount(), tips);
  // Its 20 s did not run during the video; they run on now.
  engine().RunFor(19);
  ASSERT_NE(balloon.get(), nullptr);
  engine().RunFor(2);
  EXPECT_EQ(balloon.get(), nullptr);
  EXPECT_EQ(PlayerData::Instance().GetTipsToolCount(), tips);
}

}  // namespace
