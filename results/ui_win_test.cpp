/*
 * Drives the win popup from its creation with the level's reward row to the scene change after it
 * is settled. Tests first write config cells, then enter a level and create the popup, which reads
 * the rewards and multiplier zones from that data. Showing it starts the sliding pointer if there
 * are crystals to multiply; a video or the close button then leads to the return or next-level
 * press, which pays and reports. The checks read shared state: the player data, the events the app
 * has collected and the popup's texts. Slides, flights and counters advance as a test steps the
 * engine, so the order and length of the steps matter.
 */
#include "results/ui_win.h"

#include <gtest/gtest.h>

#include "core/config/level_template.h"
#include "core/config/orchid_template.h"
#include "core/ui/res_fly.h"
#include "framework/scenes/loading_scene.h"
#include "results/testing/results_test_support.h"

namespace {

using results_testing::SetCell;

class UIWinTest : public results_testing::ResultsRun {
 protected:
  UIWinTest() {
    EnterLevel();
    // The popup takes its reward from the row of the saved level when it is created, so setting
    // the level after the scene was entered is still early enough.
    PlayerData::Instance().SetLevel(5);  // reward 1_45,2_10
  }

  // Uses EXPECT because gtest's ASSERT macros need a function returning void. A failed creation
  // therefore comes back as null, and callers assert on the result before using it.
  UIWin* Open() {
    auto* win = UIWin::Create();
    EXPECT_NE(win, nullptr);
    if (win) win->UIAppear();
    return win;
  }
  static std::string TextOf(host::ui::Text* t) { return t ? t->text() : "<none>"; }
  // Moves the pointer along x alone. A press that follows without a step in between is judged at
  // exactly this x.
  void SetPointer(UIWin* win, float x) {
    auto* p = win->ccmultTransform();
    p->SetLocalPosition({x, p->localPosition().y, 0});
  }
  void SetReward(const std::string& reward) { SetCell<LevelTemplate>("5", "Reward", reward); }
  // The cell edit is followed by a reload so that the parameters are built again from the changed
  // table; call this before the popup is created.
  void SetWinRate(const std::string& rate) {
    SetCell<OrchidTemplate>("", "WinRate", rate);
    results_testing::ReloadParameters();
  }
  // The extra frame lets the popup finish what the video's answer sets off before a test looks at
  // it.
  void FinishVideo(bool rewarded) {
    app->FinishVideo(rewarded);
    engine().Step();
  }
};

TEST_F(UIWinTest, TheRewardLinesFollowTheLevelRow) {
  struct Case {
    std::string reward;
    int gold, crystals;
    bool goldLine, crystalLine;
  };
  // Entries are kind_amount pairs. Kind 1 is gold, while 2 and 3 both fill the crystals, and a
  // repeated kind replaces the earlier amount instead of adding to it: 2_5,3_8 gives 8 crystals,
  // and 1_20,1_30 gives 30 gold. A line whose kind is absent is hidden, but with no entries at all
  // both lines stay and read +0.
  for (const Case& c : {Case{"1_50,2_5", 50, 5, true, true}, Case{"2_5,3_8", 0, 8, false, true},
                        Case{"1_20,1_30", 30, 0, true, false}, Case{"", 0, 0, true, true}}) {
    SCOPED_TRACE(c.reward);
    SetReward(c.reward);
    EnterLevel();  // a new level scene builds its own popup
    auto* win = UIWin::Create();
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->GoldNumber, c.gold);
    EXPECT_EQ(win->CrystalNumber, c.crystals);
    // Before any video both fields hold the plain reward; a rewarded video later changes
    // CrystalNumber.
    EXPECT_EQ(win->CrystalOrigin, c.crystals);
    EXPECT_EQ(win->ccImageMoney()->activeSelf(), c.goldLine);
    EXPECT_EQ(win->ccImageDirll()->activeSelf(), c.crystalLine);
    EXPECT_EQ(TextOf(win->ccRewardMoneyNumber_Text()), "+" + std::to_string(c.gold));
    EXPECT_EQ(TextOf(win->ccRewardDirllNumber_Text()), "+" + std::to_string(c.crystals));
    // Until the popup is shown and the pointer moves, the video button carries the unmultiplied
    // count.
    EXPECT_EQ(TextOf(win->ccButtonAdNumber_Text()), std::to_string(c.crystals));
  }
}

TEST_F(UIWinTest, WithoutCrystalsNoVideoIsOfferedAndTheWayOnShowsAtOnce) {
  struct Case {
    std::string reward;
    bool multiplier;
  };
  // The amount decides, not the entry: 2_0 names crystals but leaves nothing to multiply, so it
  // behaves like a row without them.
  for (const Case& c :
       {Case{"1_33", false}, Case{"", false}, Case{"1_33,2_0", false}, Case{"1_33,2_5", true}}) {
    SCOPED_TRACE(c.reward);
    SetReward(c.reward);
    EnterLevel();
    auto* win = Open();
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->ccDouble()->activeSelf(), c.multiplier);
    EXPECT_EQ(win->ccButtonAd()->activeSelf(), c.multiplier);
    EXPECT_EQ(win->ccButtonClose()->activeSelf(), c.multiplier);
    // The return button takes the place of the video and close buttons, so one way on is visible
    // in either form.
    EXPECT_EQ(win->ccButtonReturn()->activeSelf(), !c.multiplier);
    EXPECT_EQ(win->StartMove, c.multiplier);
  }
  // The first win's guided form holds without the multiplier too; the event
  // reports no factor.
  SetReward("1_33");
  EnterLevel();
  auto* win = Open();
  ASSERT_NE(win, nullptr);
  // Nothing above has saved Guide_PlayGame, so this win still counts as the first.
  EXPECT_TRUE(win->ccGuideMaskPoint()->activeSelf());
  EXPECT_FALSE(win->ccNextLevel()->activeSelf());
  win->ccButtonReturn_Button()->Press();
  EXPECT_EQ(app->videosShown, 0);
  auto sent = Sent("zq_end_lev");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Text("multipleDrill"), "1");
  EXPECT_EQ(sent[0].Text("levelEndMoney"), "33");
  EXPECT_EQ(sent[0].Text("levelEndDrill"), "0");
}

TEST_F(UIWinTest, ZonesAreLabelledFromWinRateAndBoundariesBelongToTheInnerZone) {
  SetWinRate("2,3,5");
  auto* win = Open();
  ASSERT_NE(win, nullptr);
  // The rates run from the middle outwards and the labels mirror them: the first rate labels the
  // centre, the last one both ends.
  EXPECT_EQ(TextOf(win->ccNub1_Text()), "5x");
  EXPECT_EQ(TextOf(win->ccNub2_Text()), "3x");
  EXPECT_EQ(TextOf(win->ccNub3_Text()), "2x");
  EXPECT_EQ(TextOf(win->ccNub4_Text()), "3x");
  EXPECT_EQ(TextOf(win->ccNub5_Text()), "5x");
  const std::vector<float> rates{2, 3, 5};
  struct Case {
    float x, factor;
  };
  // The zones are symmetric and include their outer edge: up to 65 from the centre gives the first
  // rate, up to 180 the second and up to 370 the third. So 65 yields 2 but 65.5 yields 3, and
  // anything past 370 yields a factor of 1.
  for (Case c : {Case{0, 2}, Case{-65, 2}, Case{65, 2}, Case{65.5f, 3}, Case{-180, 3}, Case{180, 3},
                 Case{-370, 5}, Case{370, 5}, Case{370.5f, 1}, Case{-371, 1}})
    EXPECT_EQ(UIWin::ZoneFactor(c.x, rates), c.factor) << c.x;
}

TEST_F(UIWinTest, InitFailsWithoutUsableDataAndLeavesNoInstance) {
  // The first string has too few rates, the second one that is not a number; either makes creation
  // fail.
  for (const std::string& rate : {std::string("2,3"), std::string("2,x,5")}) {
    SetWinRate(rate);
    EXPECT_EQ(UIWin::Create(), nullptr) << rate;
    // A failed creation must not leave an instance behind, or the later attempt with good data
    // could not start afresh.
    EXPECT_EQ(UIWin::Instance.get(), nullptr);
  }
  SetWinRate("2,3,5");
  // The rates are good again here, so the failure comes from the reward alone, whose entry lacks
  // the underscore.
  SetReward("1-50");
  EXPECT_EQ(UIWin::Create(), nullptr);
  SetReward("1_50");
  EXPECT_NE(UIWin::Create(), nullptr);  // tried anew once the data is good
}

TEST_F(UIWinTest, ThePointerSlidesAndALongFrameTurnsItInsideTheZones) {
  SetWinRate("1.5,3,5");
  auto* win = Open();
  ASSERT_NE(win, nullptr);
  SetPointer(win, 0);
  // The pointer covers 700 units a second, so 0.1 s takes it from 0 to 70. That is just past the
  // inner edge at 65, and the button shows the second rate.
  engine().Step(0.1f);
  EXPECT_NEAR(win->ccmultTransform()->localPosition().x, 70, 1e-3);
  EXPECT_EQ(TextOf(win->ccButtonAdNumber_Text()), "30");  // 3 x 10
  SetPointer(win, 260);
  engine().Step(0.5f);  // 350 units in one frame
  // From 260 the step would reach 610, beyond the last zone. It is cut to the turning point
  // exactly and the direction flips, so even a slow frame cannot leave the pointer where the
  // factor is 1.
  EXPECT_EQ(win->ccmultTransform()->localPosition().x, UIWin::kPointerTurn);
  EXPECT_FALSE(win->IsRight);
  EXPECT_EQ(TextOf(win->ccButtonAdNumber_Text()), "50");
  SetPointer(win, 10);
  // A tiny step is enough to refresh the label; the pointer moves 0.7 units and stays well inside
  // the inner zone.
  engine().Step(0.001f);
  EXPECT_EQ(TextOf(win->ccButtonAdNumber_Text()), "15");  // 1.5 x 10
}

TEST_F(UIWinTest, AVideoMultipliesTheCrystalsOnceAndTruncates) {
  SetWinRate("1.5,3,5");
  SetReward("1_20,2_25");
  EnterLevel();
  auto* win = Open();
  ASSERT_NE(win, nullptr);
  app->videoAvailable = true;
  SetPointer(win, 0);
  win->ccButtonAd_Button()->Press();
  // The pointer stops at the press, so the factor cannot change while the video runs.
  EXPECT_FALSE(win->StartMove);
  EXPECT_FALSE(win->ccButtonClose()->activeSelf());
  EXPECT_FALSE(win->ccButtonAd_Button()->interactable());
  win->ccButtonAd_Button()->Press();  // inert while the video runs
  EXPECT_EQ(app->videosShown, 1);
  FinishVideo(true);
  // 1.5 x 25 is 37.5, and the fraction is dropped rather than rounded.
  EXPECT_EQ(win->CrystalNumber, 37);
  EXPECT_EQ(win->Rate, 1.5f);
  EXPECT_EQ(TextOf(win->ccButtonAdNumber_Text()), "37");
  engine().RunFor(0.4f);
  EXPECT_EQ(TextOf(win->ccRewardDirllNumber_Text()), "+37");
  EXPECT_NE(win->ccImageDirll()->Find("eye"), nullptr);
  engine().RunFor(0.2f);  // the 0.5 s swap
  EXPECT_FALSE(win->ccDouble()->activeSelf());
  EXPECT_TRUE(win->ccButtonReturn()->activeSelf());
  engine().RunFor(2);
  EXPECT_EQ(win->ccImageDirll()->Find("eye"), nullptr);  // gone after 2 s
}

TEST_F(UIWinTest, AFailedVideoLetsThePlayerChooseAgainAndReportsNoFactor) {
  SetWinRate("2,3,5");
  auto* win = Open();
  ASSERT_NE(win, nullptr);
  app->videoAvailable = true;
  // At 100 the pointer stands in the second zone, so a finished video would have made 30 of the 10
  // crystals. The failed one must leave both the count and the reported factor untouched.
  SetPointer(win, 100);
  win->ccButtonAd_Button()->Press();
  FinishVideo(false);  // closed early
  EXPECT_TRUE(win->StartMove);
  EXPECT_TRUE(win->ccButtonClose()->activeSelf());
  EXPECT_TRUE(win->ccButtonAd_Button()->interactable());
  EXPECT_EQ(win->CrystalNumber, 10);
  // Close only gives up the multiplier and brings out the return button; the return press is what
  // settles the win.
  win->ccButtonClose_Button()->Press();
  win->ccButtonReturn_Button()->Press();
  auto sent = Sent("zq_end_lev");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Text("multipleDrill"), "1");
  EXPECT_EQ(sent[0].Text("levelEndDrill"), "10");
}

TEST_F(UIWinTest, TheFirstWinOffersOnlyTheWayHomeHighlighted) {
  auto* win = Open();
  ASSERT_NE(win, nullptr);
  win->ccButtonClose_Button()->Press();
  EXPECT_TRUE(win->ccGuideMaskPoint()->activeSelf());
  // The button is moved under the mask object itself, so code that looks for it under its usual
  // parent will not find it during the guide.
  EXPECT_EQ(win->ccButtonReturn()->parent(), win->ccGuideMaskPoint());
  EXPECT_TRUE(win->ccPoint1()->activeSelf());
  EXPECT_FALSE(win->ccNextLevel()->activeSelf());

  // Marks the guide as done, then enters a new level so that a fresh popup is built with that
  // state.
  GameManager::Instance().SaveGuide(EnumGuidePoint::Guide_PlayGame);
  EnterLevel();
  auto* second = Open();
  second->ccButtonClose_Button()->Press();
  EXPECT_FALSE(second->ccGuideMaskPoint()->activeSelf());
  EXPECT_TRUE(second->ccNextLevel()->activeSelf());
}

TEST_F(UIWinTest, ReturningPaysAdvancesGivesALifeReportsAndGoesHome) {
  auto& data = PlayerData::Instance();
  // One recorded failure gives the failTimes value in the report something other than zero to
  // show.
  data.AddLevelFailTimes();
  data.SetLifeTime(false);  // below full, so that the life given back shows
  const int gold = data.GetGoldNumber(), crystals = data.GetCrystalNumber();
  const int shown = data.GetShowLevel(), lives = data.GetLifeCount();
  ASSERT_LT(lives, 5);  // the most lives there are
  auto* win = Open();
  ASSERT_NE(win, nullptr);
  win->ccButtonClose_Button()->Press();
  win->ccButtonReturn_Button()->Press();
  win->ccButtonReturn_Button()->Press();  // a second press does nothing
  win->ccNextLevel_Button()->Press();
  EXPECT_EQ(data.GetGoldNumber(), gold + 45);
  EXPECT_EQ(data.GetCrystalNumber(), crystals + 10);
  EXPECT_EQ(data.GetLevel(), 6);
  EXPECT_EQ(data.GetShowLevel(), shown + 1);
  EXPECT_EQ(data.GetLifeCount(), lives + 1);
  // Winning does not save the guide point by itself.
  EXPECT_FALSE(GameManager::Instance().CheckHasGuide(EnumGuidePoint::Guide_PlayGame));

  auto sent = Sent("zq_end_lev");
  ASSERT_EQ(sent.size(), 1u);
  // Compares names and order exactly, so adding, dropping or moving a field of the event fails
  // here.
  EXPECT_EQ(sent[0].Keys(), (std::vector<std::string>{"ABT", "play_lev", "result", "duration",
                                                      "behavior", "multipleDrill", "levelEndMoney",
                                                      "levelEndDrill", "failTimes"}));
  EXPECT_EQ(sent[0].Text("play_lev"), std::to_string(shown));
  EXPECT_EQ(sent[0].Text("result"), "success");
  EXPECT_EQ(sent[0].Text("duration"), "42.5");
  EXPECT_EQ(sent[0].Text("behavior"), "back");
  EXPECT_EQ(sent[0].Text("levelEndMoney"), "45");
  EXPECT_EQ(sent[0].Text("failTimes"), "1");
  auto coins = Sent("zq_get_coins");
  EXPECT_EQ(coins.size(), 2u);

  // The bar slides down, the icons fly into its counters, which count up.
  engine().RunFor(0.35f);
  EXPECT_NEAR(win->ccPlayerResTransform()->localPosition().y, -450, 1e-3);
  engine().RunFor(0.3f);
  // Flying icons are direct children of the popup that carry ResFly. The name tells crystals
  // apart, and any other name counts as a coin.
  int gems = 0, coinsFlying = 0;
  for (const auto& c : win->gameObject()->children()) {
    if (!c->GetComponent<ResFly>()) continue;
    ++(c->name() == "DrillIconFly" ? gems : coinsFlying);
  }
  EXPECT_GT(gems, 3);
  EXPECT_GT(coinsFlying, 3);
  engine().RunFor(1.9f);
  EXPECT_EQ(TextOf(win->ccMoneyNumber_Text()), std::to_string(gold + 45));
  EXPECT_EQ(TextOf(win->ccDrillNumber_Text()), std::to_string(crystals + 10));
  engine().RunFor(0.8f);
  // The runs add up to 3.35 s here, still short of the 3.5 s wait; the next 0.2 s crosses it.
  EXPECT_FALSE(LoadingScene::Loading);
  engine().RunFor(0.2f);  // 3.5 s after the press (no interstitial)
  EXPECT_TRUE(LoadingScene::Loading);
}

TEST_F(UIWinTest, TheNextLevelPathReportsTheLivesAndStartsTheNextLevel) {
  // On a first win the next-level button is hidden, so the guide must be done before this path
  // exists.
  GameManager::Instance().SaveGuide(EnumGuidePoint::Guide_PlayGame);
  auto* win = Open();
  ASSERT_NE(win, nullptr);
  win->ccButtonClose_Button()->Press();
  win->ccNextLevel_Button()->Press();
  auto sent = Sent("zq_end_lev");
  ASSERT_EQ(sent.size(), 1u);
  // This path adds the lives as the last field; the return path's event ends with failTimes.
  EXPECT_EQ(sent[0].Keys().back(), "lifeNub");
  EXPECT_EQ(sent[0].Text("behavior"), "next");
  EXPECT_EQ(sent[0].Text("lifeNub"), std::to_string(PlayerData::Instance().GetLifeCount()));
  engine().RunFor(3.6f);
  EXPECT_EQ(Sent("zq_start_lev").size(), 1u);
  EXPECT_TRUE(LoadingScene::Loading);
}

// Both kinds are checked separately, since a row may pay only one of them.
TEST_F(UIWinTest, OnlyWhatIsPaidFlies) {
  struct Case {
    std::string reward;
    bool coinsFly, gemsFly;
  };
  for (const Case& c : {Case{"1_45", true, false}, Case{"2_10", false, true},
                        Case{"1_45,2_10", true, true}}) {
    SCOPED_TRACE(c.reward);
    SetReward(c.reward);
    auto& data = PlayerData::Instance();
    data.SetLevel(5);  // the level the row belongs to, again after each win
    EnterLevel();
    const int gold = data.GetGoldNumber(), crystals = data.GetCrystalNumber();
    auto* win = Open();
    ASSERT_NE(win, nullptr);
    win->ccButtonClose_Button()->Press();
    win->ccButtonReturn_Button()->Press();
    engine().RunFor(0.65f);
    int gems = 0, coinsFlying = 0;
    for (const auto& child : win->gameObject()->children()) {
      if (!child->GetComponent<ResFly>()) continue;
      ++(child->name() == "DrillIconFly" ? gems : coinsFlying);
    }
    EXPECT_EQ(coinsFlying > 0, c.coinsFly);
    EXPECT_EQ(gems > 0, c.gemsFly);
    engine().RunFor(1.9f);  // the counters count up either way
    EXPECT_EQ(TextOf(win->ccMoneyNumber_Text()), std::to_string(data.GetGoldNumber()));
    EXPECT_EQ(TextOf(win->ccDrillNumber_Text()), std::to_string(data.GetCrystalNumber()));
    // The two gains are added together: 45, 10 and 55 for the three rows. Since the amounts
    // differ, a payment of the wrong kind or a missing one changes the sum.
    EXPECT_EQ(data.GetGoldNumber() - gold + data.GetCrystalNumber() - crystals,
              (c.coinsFly ? 45 : 0) + (c.gemsFly ? 10 : 0));
  }
}

TEST_F(UIWinTest, IconsLandOnTheBarsCounters) {
  auto* win = Open();
  ASSERT_NE(win, nullptr);
  win->ccButtonClose_Button()->Press();
  win->ccButtonReturn_Button()->Press();
  // By now the bar has finished its slide down; earlier, the counter's position would still be
  // changing.
  engine().RunFor(0.4f);
  const host::Vec3 target = win->ccDrillIconTransform()->position();
  bool checked = false;
  for (const auto& c : win->gameObject()->children()) {
    auto* fly = c->GetComponent<ResFly>();
    if (!fly || c->name() != "DrillIconFly") continue;
    // EndPoint is given in the space of the icon's parent, so it is turned into world space before
    // it is compared with the target.
    const host::Vec3 landing = c->parent()->transform().TransformPoint(fly->EndPoint);
    EXPECT_NEAR(landing.x, target.x, 1e-2);
    EXPECT_NEAR(landing.y, target.y, 1e-2);
    checked = true;
  }
  // Without this the test would pass when no icon had flown at all.
  EXPECT_TRUE(checked);
}

}  // namespace
