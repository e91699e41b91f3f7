// The continue-after-loss, pause and level-lost popups.
#include <gtest/gtest.h>

#include "framework/scenes/loading_scene.h"
#include "results/testing/results_test_support.h"
#include "results/ui_lose.h"
#include "results/ui_lose_life.h"
#include "results/ui_revive.h"

namespace {

// GoogleTest makes a new fixture object for every test, so each one begins with its own
// EnterLevel. Called searches the calls that the level has recorded.
class LevelEndPopupsTest : public results_testing::ResultsRun {
 protected:
  LevelEndPopupsTest() { EnterLevel(); }
  bool Called(const std::string& call) const {
    return std::find(level->calls.begin(), level->calls.end(), call) != level->calls.end();
  }
};

TEST_F(LevelEndPopupsTest, ReviveWaitsWithAPulseAndARingThatRefills) {
  auto* revive = UIRevive::Create();
  ASSERT_NE(revive, nullptr);
  revive->UIAppear();
  EXPECT_FALSE(revive->StartFillAmount);
  engine().RunFor(0.6f);
  EXPECT_TRUE(revive->StartFillAmount);
  engine().RunFor(2.5f);
  // 3.1 s have passed since UIAppear, and 2.6 of 5 means the ring began to fill at about 0.5 s.
  // The tolerance of 0.02 equals 0.1 s of filling.
  EXPECT_NEAR(revive->ccButtonMask_Image()->fillAmount(), 2.6f / 5, 0.02f);
  EXPECT_GT(revive->ccButtonAdTransform()->localScale().x, 1.0f);
  // This brings the time to 5.65 s, or 5.15 s of filling: the ring has wrapped and holds about
  // 0.15 / 5 = 0.03, below the limit.
  engine().RunFor(2.55f);
  EXPECT_LT(revive->ccButtonMask_Image()->fillAmount(), 0.05f);  // empty again after 5 s
  EXPECT_TRUE(revive->gameObject()->activeSelf());               // it never decides alone
}

TEST_F(LevelEndPopupsTest, AVideoRevivesTheLevelAndReportsItAndCloseIsLockedMeanwhile) {
  // Records one loss, which the event below must report as failTimes "1".
  PlayerData::Instance().AddLevelFailTimes();
  auto* revive = UIRevive::Create();
  revive->UIAppear();
  engine().RunFor(0.6f);
  app->videoAvailable = true;
  revive->ccButtonAd_Button()->Press();
  EXPECT_FALSE(revive->ccButtonClose_Button()->interactable());
  revive->ccButtonClose_Button()->Press();  // locked: no hand-over while the video runs
  app->FinishVideo(true);
  EXPECT_TRUE(Called("revive"));
  // 0.6 s is long enough for the hand-over to the pre-level popup, as the failed-video test shows,
  // so an empty list proves that the locked press did nothing.
  engine().RunFor(0.6f);
  EXPECT_TRUE(preLevel.inTypes.empty());
  auto sent = Sent("zq_end_lev");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Keys(), (std::vector<std::string>{"ABT", "play_lev", "result", "duration",
                                                      "behavior", "multipleDrill", "levelEndMoney",
                                                      "levelEndDrill", "failTimes", "lifeNub"}));
  EXPECT_EQ(sent[0].Text("result"), "fail");
  EXPECT_EQ(sent[0].Text("behavior"), "revive");
  EXPECT_EQ(sent[0].Text("failTimes"), "1");
  EXPECT_EQ(sent[0].Text("duration"), "42.5");
  // The popup hides some time after the video has ended, so its closed state is checked after a
  // further wait.
  engine().RunFor(0.6f);
  EXPECT_FALSE(revive->gameObject()->activeSelf());
  EXPECT_FALSE(GameManager::Instance().InOpenUI);
  EXPECT_EQ(revive->ccButtonAdTransform()->localScale().x, 1.0f);  // the pulse stopped

  // A second loss shows the same popup, reset.
  revive->UIAppear();
  EXPECT_EQ(UIRevive::Create(), revive);
  EXPECT_TRUE(revive->ccButtonAd_Button()->interactable());
}

TEST_F(LevelEndPopupsTest, AFailedVideoLeavesTheLevelLostAndClosingClearsTheMark) {
  auto* revive = UIRevive::Create();
  revive->UIAppear();
  // With no video available the result arrives during Press, so the checks need neither
  // FinishVideo nor an engine step.
  app->videoAvailable = false;
  revive->ccButtonAd_Button()->Press();  // "fail" at once
  EXPECT_FALSE(Called("revive"));
  EXPECT_TRUE(revive->ccButtonAd_Button()->interactable());
  EXPECT_TRUE(revive->ccButtonClose_Button()->interactable());
  // Close is pressed twice, yet the list below must hold a single hand-over.
  revive->ccButtonClose_Button()->Press();
  revive->ccButtonClose_Button()->Press();
  EXPECT_TRUE(preLevel.inTypes.empty());  // the hand-over waits for the hide
  engine().RunFor(0.6f);
  EXPECT_FALSE(revive->gameObject()->activeSelf());
  EXPECT_FALSE(GameManager::Instance().InOpenUI.IsOpen(revive));
  EXPECT_FALSE(revive->StartFillAmount);
  EXPECT_EQ(preLevel.inTypes, std::vector<std::string>{"gameLose"});  // once, as a retry
  EXPECT_TRUE(Sent("zq_end_lev").empty());
}

TEST_F(LevelEndPopupsTest, GivingUpGoesHomeOnceWithBothEvents) {
  PlayerData::Instance().AddLevelFailTimes();
  auto* pause = UILoseLife::Create();
  ASSERT_NE(pause, nullptr);
  pause->UIAppear();
  pause->ccButtonGiveUp_Button()->Press();
  // Neither this second press nor the one on Play may have an effect: one end event is expected,
  // and one back-home event that says "giveup" and not "goon".
  pause->ccButtonGiveUp_Button()->Press();
  pause->ccButtonPlay_Button()->Press();
  EXPECT_TRUE(LoadingScene::Loading);
  auto endLev = Sent("zq_end_lev");
  ASSERT_EQ(endLev.size(), 1u);
  EXPECT_EQ(endLev[0].Text("result"), "incomplete");
  EXPECT_EQ(endLev[0].Text("behavior"), "");
  EXPECT_EQ(endLev[0].Text("failTimes"), "1");
  EXPECT_EQ(endLev[0].Keys().size(), 10u);
  auto back = Sent("zq_lev_backhome");
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0].Keys(), (std::vector<std::string>{"ABT", "behavior"}));
  EXPECT_EQ(back[0].Text("behavior"), "giveup");
  EXPECT_TRUE(pause->gameObject()->activeSelf());  // it goes with the scene
}

TEST_F(LevelEndPopupsTest, ContinueReportsOnceAndCloseSendsNothing) {
  auto* pause = UILoseLife::Create();
  pause->UIAppear();
  pause->ccButtonPlay_Button()->Press();
  // A double tap must not report "goon" twice.
  pause->ccButtonPlay_Button()->Press();
  engine().RunFor(0.6f);
  EXPECT_FALSE(pause->gameObject()->activeSelf());
  auto back = Sent("zq_lev_backhome");
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0].Text("behavior"), "goon");
  // Shown again, the popup is now left by its close button. The count stays at 1 from the Continue
  // above, so closing adds no event, and no scene load starts.
  pause->UIAppear();
  pause->ccButtonClose_Button()->Press();
  engine().RunFor(0.6f);
  EXPECT_FALSE(pause->gameObject()->activeSelf());
  EXPECT_EQ(Sent("zq_lev_backhome").size(), 1u);
  EXPECT_FALSE(LoadingScene::Loading);
}

TEST_F(LevelEndPopupsTest, TheLostPopupPopsInWithUnshapedTextsAndReplaysTheLevel) {
  auto* lose = UILose::Create();
  ASSERT_NE(lose, nullptr);
  EXPECT_TRUE(lose->gameObject()->activeSelf());
  EXPECT_EQ(lose->ccTextInfo_Text()->text(), StringTemplate::Tem("@0407")->text);
  EXPECT_EQ(lose->ccButtonText_Text()->text(), StringTemplate::Tem("@0408")->text);
  lose->UIAppear();
  // The pop-in starts at scale 0.01 and has to reach full size within 0.8 s.
  EXPECT_NEAR(lose->ccLosePointTransform()->localScale().x, 0.01f, 1e-4);
  engine().RunFor(0.8f);
  EXPECT_NEAR(lose->ccLosePointTransform()->localScale().x, 1.0f, 1e-3);
  lose->ccButton_Button()->Press();
  EXPECT_TRUE(LoadingScene::Loading);
}

TEST_F(LevelEndPopupsTest, WithoutALevelSceneNothingIsMade) {
  // With another scene running, each Create must return null instead of making a popup that has no
  // level behind it.
  EnterScene("OtherScene");
  EXPECT_EQ(UIRevive::Create(), nullptr);
  EXPECT_EQ(UILoseLife::Create(), nullptr);
  EXPECT_EQ(UILose::Create(), nullptr);
}

}  // namespace
