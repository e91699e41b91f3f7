// The lucky wheel: its slots, a spin from the video to the celebration, the
// end of a cycle, refusals and failed videos, and its interstitials.
#include <cmath>

#include <gtest/gtest.h>

#include "core/config/turn_table_template.h"
#include "core/save/player_data.h"
#include "host/ui/image.h"
#include "host/ui/text.h"
#include "shop/testing/shop_test_support.h"
#include "shop/ui_turn_table.h"

namespace {

class LuckyWheelTest : public shop_testing::OfferRun {
 protected:
  // May return null after recording a failure, so callers assert first. The step gives the wheel
  // one frame after it is shown.
  UITurnTable* Open() {
    auto* wheel = UITurnTable::Create();
    EXPECT_NE(wheel, nullptr);
    if (wheel) wheel->UIAppear();
    engine().Step();
    return wheel;
  }
  // Taps the spin button and answers the video.
  void Spin(UITurnTable* wheel, bool rewarded = true) {
    // Stays on after the spin; a test that needs no video to be available must switch it off
    // again.
    app->videoAvailable = true;
    wheel->ccMiddleBg_Button()->Press();
    // The frame between the press and the answer lets the request go through before the video is
    // finished.
    engine().Step();
    app->FinishVideo(rewarded);
    engine().Step();
  }
  // True only when both buttons work. A false result therefore says that at least one is locked,
  // not that both are.
  static bool On(UITurnTable* wheel) {
    return wheel->ccMiddleBg_Button()->interactable() &&
           wheel->ccButtonClose_Button()->interactable();
  }
  // fmod keeps the sign of its input, so the remainder may lie on either side of zero and one
  // correction brings it within half a turn. For example, -5350 leaves -310, which becomes 50, and
  // 350 becomes -10.
  static float Wrapped(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a > 180) a -= 360;
    if (a < -180) a += 360;
    return a;
  }
};

TEST_F(LuckyWheelTest, TheSlotsShowTheirPrizesAndTheDoneMarksOfTheSavedIndex) {
  // A saved index of 2 means that two prizes of this cycle are already won.
  PlayerData::Instance().SetTurnTableIndex(2);
  auto* wheel = Open();
  ASSERT_NE(wheel, nullptr);
  ASSERT_EQ(wheel->RollItemDic.size(), 6u);
  struct Case {
    int prize;
    const char* key;
    const char* number;
    bool top;
  };
  // Prizes are won in the order of the first column, which is not the order of the row keys: the
  // second prize is Turn03 and the third Turn02.
  for (Case c : {Case{1, "Turn01", "20", false}, Case{2, "Turn03", "200", false},
                 Case{3, "Turn02", "2", false}, Case{4, "Turn05", "2", false},
                 Case{5, "Turn04", "60 min", false}, Case{6, "Turn06", "100", true}}) {
    SCOPED_TRACE(c.key);
    auto* slot = wheel->RollItemDic.at(c.prize).get();
    ASSERT_NE(slot, nullptr);
    ASSERT_NE(slot->_TurnTableTemplate, nullptr);
    EXPECT_EQ(slot->_TurnTableTemplate->key, c.key);
    EXPECT_EQ(slot->PrizeIndex, c.prize);
    EXPECT_EQ(slot->Text_Number()->text(), c.number);
    EXPECT_EQ(slot->Obj_TopPrize()->activeSelf(), c.top);
    // The done marks follow the winning order, so with index 2 they sit on Turn01 and Turn03.
    EXPECT_EQ(slot->Obj_Finish()->activeSelf(), c.prize <= 2);
    // The place on the disc comes from Index and not from the winning order. Index 1 stands at 0
    // degrees, and each further slot is turned another 60 degrees back.
    EXPECT_FLOAT_EQ(slot->transform().localEulerAngles().z, 60.0f - 60.0f * slot->Index);
    EXPECT_NE(slot->Image_Icon()->sprite(), nullptr);
    EXPECT_TRUE(slot->gameObject()->activeSelf());
  }
  EXPECT_EQ(wheel->RollItemDic.at(6)->Text_TopPrize()->text(), "Top Prize");
  // Six prizes less the two already won.
  EXPECT_EQ(wheel->ccLeftCount_Text()->text(), "Spins left: 4");
  // The slots are active while the model object itself stays hidden.
  EXPECT_FALSE(wheel->ccItemModel()->activeSelf());
}

TEST_F(LuckyWheelTest, ASpinGrantsTheNextPrizeTurnsItToThePointerAndCelebrates) {
  auto& data = PlayerData::Instance();
  const int crystals = data.GetCrystalNumber();
  auto* wheel = Open();
  ASSERT_NE(wheel, nullptr);
  Spin(wheel);
  // Saved before the disc turns.
  EXPECT_EQ(data.GetCrystalNumber(), crystals + 20);
  // The index moves on together with the grant, so leaving during the turn neither loses the prize
  // nor lets it be won twice.
  EXPECT_EQ(data.GetTurnTableIndex(), 1);
  auto sent = Sent("zq_turn_click");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Keys(), (std::vector<std::string>{"ABT", "item_id", "item_nub", "spin_num"}));
  EXPECT_EQ(sent[0].Text("item_id"), "Turn01");
  EXPECT_EQ(sent[0].Text("item_nub"), "20");
  EXPECT_EQ(sent[0].Text("spin_num"), "1");
  EXPECT_EQ(wheel->ccLeftCount_Text()->text(), "Spins left: 5");
  EXPECT_FALSE(On(wheel));
  engine().RunFor(UITurnTable::kTurnTime + 0.1f);
  auto* slot = wheel->RollItemDic.at(1).get();
  // The slot turns with the disc, so its final angle is the sum of both rotations. A sum that
  // comes to a whole number of turns puts the won slot under the pointer.
  const float total =
      wheel->ccInnerTransform()->localEulerAngles().z + slot->transform().localEulerAngles().z;
  EXPECT_NEAR(Wrapped(total), 0, 0.01);
  // The angle is kept unwrapped, and more than thirteen full turns (13 x 360 = 4680) must have
  // been made; a shortcut to the right slot would pass the check above but fail here.
  EXPECT_LT(wheel->ccInnerTransform()->localEulerAngles().z, -5000);
  EXPECT_TRUE(slot->Obj_Finish()->activeSelf());
  engine().RunFor(0.5f);
  EXPECT_EQ(Flying(wheel->gameObject(), "DrillIconFly"), 10);
  // The crystal icon was measured in the wheel's space and is back in its
  // slot, first.
  EXPECT_EQ(offerHome->drillIcon->parent()->name(), "PlayerResDrill");
  EXPECT_EQ(offerHome->drillIcon->siblingIndex(), 0);
  // The buttons stay locked past the turn, until the celebration has ended.
  EXPECT_FALSE(On(wheel));
  engine().RunFor(UITurnTable::kCelebrateTime);
  EXPECT_TRUE(On(wheel));
  EXPECT_TRUE(wheel->gameObject()->activeSelf());
}

TEST_F(LuckyWheelTest, AFailedOrDeclinedVideoChangesNothing) {
  auto& data = PlayerData::Instance();
  const int crystals = data.GetCrystalNumber();
  auto* wheel = Open();
  ASSERT_NE(wheel, nullptr);
  Spin(wheel, false);  // closed early
  EXPECT_TRUE(On(wheel));
  // The spin before this left a video available, so it is switched off to reach the other way of
  // failing.
  app->videoAvailable = false;  // none to show
  wheel->ccMiddleBg_Button()->Press();
  engine().RunFor(0.5f);
  EXPECT_TRUE(On(wheel));
  EXPECT_EQ(data.GetCrystalNumber(), crystals);
  EXPECT_EQ(data.GetTurnTableIndex(), 0);
  EXPECT_TRUE(Sent("zq_turn_click").empty());
  // The disc must not move for either failure, since its turn belongs to a granted prize.
  EXPECT_FLOAT_EQ(wheel->ccInnerTransform()->localEulerAngles().z, 0);
}

TEST_F(LuckyWheelTest, AVideoWatchedAfterTheWheelWentStillGivesItsPrize) {
  auto& data = PlayerData::Instance();
  const int crystals = data.GetCrystalNumber();
  auto* wheel = Open();
  ASSERT_NE(wheel, nullptr);
  app->videoAvailable = true;
  wheel->ccMiddleBg_Button()->Press();
  engine().Step();
  // Destroys the wheel at once while its video is still running. The pointer is dead from here on,
  // so the checks below use only the saved data.
  host::GameObject::DestroyImmediate(wheel->gameObject());
  app->FinishVideo(true);
  engine().Step();
  EXPECT_EQ(data.GetTurnTableIndex(), 1);
  EXPECT_EQ(data.GetCrystalNumber(), crystals + 20);
}

TEST_F(LuckyWheelTest, ATipsOrRemapPrizeFliesToThePlayButtonWhichComesBackUsable) {
  struct Case {
    int index;
    const char* icon;
    // The tool counter to read, given as a pointer to a PlayerData method so that both tools share
    // one body.
    int (PlayerData::*count)();
    int more;
  };
  // The index names the prizes already won, so index 2 brings the third prize, Turn02, and index 3
  // the fourth, Turn05. Both rows give two tools.
  for (Case c : {Case{2, "ToolTipsFly", &PlayerData::GetTipsToolCount, 2},
                 Case{3, "ToolRemapFly", &PlayerData::GetRemapToolCount, 2}}) {
    SCOPED_TRACE(c.icon);
    auto& data = PlayerData::Instance();
    data.SetTurnTableIndex(c.index);
    // The parentheses around data.*c.count are required, because a call binds more tightly than
    // the member pointer operator.
    const int before = (data.*c.count)();
    auto* wheel = Open();
    ASSERT_NE(wheel, nullptr);
    Spin(wheel);
    EXPECT_EQ((data.*c.count)(), before + c.more);
    engine().RunFor(UITurnTable::kTurnTime + 0.6f);
    EXPECT_EQ(Flying(wheel->gameObject(), c.icon), 10);
    auto* play = offerHome->gameButton;
    // The wheel borrows the home scene's own play button as the target of the flight, and keeps it
    // from being pressed meanwhile.
    EXPECT_EQ(play->parent(), wheel->gameObject());
    EXPECT_FALSE(play->GetComponent<host::ui::Button>()->interactable());
    engine().RunFor(UITurnTable::kCelebrateTime);
    // The borrowed button must return to its old parent and position among the children, and be
    // usable again, or the home scene would be left without a working play button.
    EXPECT_EQ(play->parent(), offerHome->gameButtonPoint);
    EXPECT_EQ(play->siblingIndex(), 1);
    EXPECT_TRUE(play->GetComponent<host::ui::Button>()->interactable());
    EXPECT_TRUE(On(wheel));
  }
}

TEST_F(LuckyWheelTest, AnUnlimitedLivesPrizeIsLabelledInWholeMinutesAndGrantsItsSeconds) {
  // Changed before the wheel is opened, because the slots take their labels from the table when
  // they are built.
  results_testing::SetCell<TurnTableTemplate>("Turn01", "RewardType", "heart");
  results_testing::SetCell<TurnTableTemplate>("Turn01", "RewardCount", "90");
  auto& data = PlayerData::Instance();
  auto* wheel = Open();
  ASSERT_NE(wheel, nullptr);
  // 90 seconds are one and a half minutes; the label drops the half.
  EXPECT_EQ(wheel->RollItemDic.at(1)->Text_Number()->text(), "1 min");
  Spin(wheel);
  // The grant keeps the full seconds that the label hides. The tolerance allows for a clock that
  // is already running.
  EXPECT_NEAR(data.GetUnLimitTimeSpan(), 90, 1);
  EXPECT_EQ(Sent("zq_turn_click")[0].Text("item_nub"), "90");
  engine().RunFor(UITurnTable::kTurnTime + 0.1f);
  // A wider tolerance than before, because the whole turn has passed since the grant.
  EXPECT_NEAR(offerHome->timeLimitLeft, 90, 6);
  engine().RunFor(0.5f);
  EXPECT_EQ(Flying(wheel->gameObject(), "HeartIconFly"), 10);
}

TEST_F(LuckyWheelTest, TheSixthSpinEndsTheCycleAndAFullWheelRefusesWithoutAVideo) {
  auto& data = PlayerData::Instance();
  // Five prizes are won, so a single spin completes the cycle.
  data.SetTurnTableIndex(5);
  auto* wheel = Open();
  ASSERT_NE(wheel, nullptr);
  Spin(wheel);
  EXPECT_EQ(data.GetTurnTableIndex(), 6);
  // The turn and the celebration are both over here. The home scene is already updated, while the
  // wheel itself goes only after the hide delay that follows.
  engine().RunFor(UITurnTable::kTurnTime + UITurnTable::kCelebrateTime + 0.1f);
  EXPECT_FALSE(offerHome->rollPoint->activeSelf());
  EXPECT_FALSE(GameManager::Instance().InOpenUI);
  engine().RunFor(UITurnTable::kHideDelay);
  EXPECT_FALSE(wheel->gameObject()->activeSelf());
  // After the last prize the spin button is not given back, unlike after an ordinary spin.
  EXPECT_FALSE(wheel->ccMiddleBg_Button()->interactable());
  // Its own close leaves the first-visit flag alone.
  EXPECT_TRUE(UITurnTable::firstEnter());

  // Shown again, only its close works.
  wheel->UIAppear();
  engine().Step();
  EXPECT_TRUE(wheel->ccButtonClose_Button()->interactable());
  EXPECT_FALSE(wheel->ccMiddleBg_Button()->interactable());
}

TEST_F(LuckyWheelTest, AFullWheelShowsEveryDoneMarkAndRefusesWithoutAVideo) {
  auto& data = PlayerData::Instance();
  data.SetTurnTableIndex(6);
  const int crystals = data.GetCrystalNumber();
  auto* wheel = Open();
  ASSERT_NE(wheel, nullptr);
  EXPECT_EQ(wheel->ccLeftCount_Text()->text(), "Spins left: 0");
  for (const auto& [prize, slot] : wheel->RollItemDic)
    EXPECT_TRUE(slot->Obj_Finish()->activeSelf());
  // With a video ready, the refusal can come only from the full wheel.
  app->videoAvailable = true;
  wheel->ccMiddleBg_Button()->Press();
  engine().Step();
  EXPECT_EQ(app->videosShown, 0);
  // A wheel opened when already full keeps both buttons enabled and simply ignores the spin,
  // unlike one that filled up while it was showing.
  EXPECT_TRUE(On(wheel));
  EXPECT_EQ(data.GetTurnTableIndex(), 6);
  EXPECT_EQ(data.GetCrystalNumber(), crystals);
}

TEST_F(LuckyWheelTest, OnlyTheFirstVisitsCloseAsksForAnInterstitialLaterVisitsOnShowing) {
  app->interstitialAvailable = true;
  auto* wheel = Open();
  ASSERT_NE(wheel, nullptr);
  EXPECT_TRUE(UITurnTable::firstEnter());
  wheel->ccButtonClose_Button()->Press();
  // The first close by hand clears the flag and stores 1 in the preferences, so later visits take
  // the other path.
  EXPECT_FALSE(UITurnTable::firstEnter());
  EXPECT_EQ(engine().prefs().GetInt(UITurnTable::kFirstEnterKey, 0), 1);
  EXPECT_FALSE(wheel->ccButtonClose_Button()->interactable());
  engine().RunFor(UITurnTable::kHideDelay + 0.1f);
  EXPECT_FALSE(wheel->gameObject()->activeSelf());
  wheel->UIAppear();
  engine().Step();
  EXPECT_TRUE(wheel->ccButtonClose_Button()->interactable());
  wheel->ccButtonClose_Button()->Press();
  engine().RunFor(UITurnTable::kHideDelay + 0.1f);
  // Both event names are gathered in the order sent, so an extra request on any showing or close
  // would lengthen the list.
  std::vector<std::string> asked;
  for (const auto& e : app->events)
    if (e.name == "zq_ad_show" || e.name == "zq_ad_show_end")
      asked.push_back(e.Text("ad_position"));
  // Four chances give two requests: the first showing and the second close stay silent, the first
  // close and the second showing ask.
  EXPECT_EQ(asked, (std::vector<std::string>{"inter_close_turntable", "inter_enter_turntable"}));
}

}  // namespace
