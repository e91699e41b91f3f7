/*
 * Runs the popup in a fake home or level scene and checks its views, timer texts, stored values,
 * events and the popups it leads to. The fixture takes its limits from the loaded parameters, and
 * Open shows the popup the way its registered opener does. The tests press buttons, finish videos
 * by hand and run the engine in slices that end just before or just after the popup's delays, so a
 * changed delay in the popup needs changed slices here.
 */
#include "results/ui_life.h"

#include <gtest/gtest.h>

#include "core/config/main_template.h"
#include "core/config/orchid_template.h"
#include "core/ui/res_fly.h"
#include "framework/scenes/loading_scene.h"
#include "results/testing/results_test_support.h"

namespace {

class UILifeTest : public results_testing::ResultsRun {
 protected:
  UILifeTest() {
    // Expected values are computed from these parameters, so the tests follow the tables instead
    // of fixed numbers.
    auto main = GameManager::Instance().GetMainTemplate();
    max = main->OrchidPara->MaxLifeValue;
    cost = main->OrchidPara->FullLifeCost;
    recover = main->OrchidPara->LifeRecoverTime;
    auto& data = PlayerData::Instance();
    // The loop runs once more than StartCostLifeLv: a value of 2 gives three calls. The tests
    // count on CostLife taking a life from here on.
    for (int i = 0; i <= main->OrchidPara->StartCostLifeLv; ++i) data.SetShowLevel();
  }

  // Intype goes in before UIAppear, in the order the registered opener uses.
  UILife* Open(host::Transform* layer, int intype = 0) {
    auto* life = UILife::Create(layer);
    EXPECT_NE(life, nullptr);
    life->Intype = intype;
    life->UIAppear();
    return life;
  }
  UILife* OpenAtHome() { return Open(EnterHome()->ccUIPopLayerTransform()); }
  // Passes 1 as Intype, which the event test for closing in a level expects to find again.
  UILife* OpenInLevel() { return Open(EnterLevel()->ccUIPopTransform(), 1); }
  void LoseLives(int n) {
    for (int i = 0; i < n; ++i) PlayerData::Instance().CostLife();
  }
  // Spending the whole balance first makes the result n whatever was there before. The spending is
  // marked "test", so RefillCharges does not count it.
  void SetCrystals(int n) {
    auto& data = PlayerData::Instance();
    data.CostCrystal(data.GetCrystalNumber(), "test");
    data.AddCrystal(n, "", false);
  }
  static std::string TextOf(host::ui::Text* t) { return t ? t->text() : "<none>"; }
  size_t RefillCharges() const {
    size_t n = 0;
    // The comparison adds 1 for a match and 0 otherwise: methods "test" and "getlife" give 1.
    for (const auto& e : Sent("zq_cost_coins")) n += e.Text("method") == "getlife";
    return n;
  }
  std::vector<std::string> Behaviors() const {
    std::vector<std::string> out;
    for (const auto& e : Sent("zq_life_open")) out.push_back(e.Text("behavior"));
    return out;
  }
  // The name alone is not enough: the fake bar has its own "DrillIconFly" child, which lacks the
  // ResFly component that marks a flying icon.
  int Flying(host::GameObject* under, const std::string& name) {
    int n = 0;
    for (const auto& c : under->children())
      if (c->name() == name && c->GetComponent<ResFly>()) ++n;
    return n;
  }

  int max = 0, cost = 0, recover = 0;
};

TEST_F(UILifeTest, EachViewShowsItsPartsAndTheLifeCount) {
  struct Case {
    const char* name;
    std::function<void()> setUp;
    UILife::View view;
    bool full, time, play, buttons, timeA;
  };
  // The cases share one player, so their order matters: "full" needs untouched lives, and
  // "unlimited" runs with two lives still missing, which shows that unlimited time wins over the
  // countdown.
  const std::vector<Case> cases{
      {"full", [] {}, UILife::View::Full, true, false, true, false, false},
      {"countdown", [this] { LoseLives(2); }, UILife::View::Countdown, true, false, false, true,
       true},
      {"unlimited", [] { PlayerData::Instance().SetUnLimitTimeSpan(600); }, UILife::View::Unlimited,
       false, true, true, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.setUp();
    // Entering the home scene again for each case gives the popup the layer of a new scene.
    auto* life = OpenAtHome();
    ASSERT_NE(life, nullptr);
    EXPECT_EQ(life->view(), c.view);
    EXPECT_EQ(life->ccPointFul()->activeSelf(), c.full);
    EXPECT_EQ(life->ccPointTime()->activeSelf(), c.time);
    EXPECT_EQ(life->ccButtonPlay()->activeSelf(), c.play);
    EXPECT_EQ(life->ccButtonPoint()->activeSelf(), c.buttons);
    EXPECT_EQ(life->ccImageTimeA()->activeSelf(), c.timeA);
    if (c.view == UILife::View::Countdown) {
      EXPECT_EQ(TextOf(life->ccLifeValue_Text()), std::to_string(max - 2));
    }
    if (c.view == UILife::View::Full) {
      EXPECT_EQ(TextOf(life->ccLifeValue_Text()), std::to_string(max));
    }
    EXPECT_EQ(TextOf(life->ccCrystalNumber_Text()), std::to_string(cost));
    EXPECT_TRUE(GameManager::Instance().InOpenUI.IsOpen(life));
  }
}

TEST_F(UILifeTest, TheTimerLabelsFollowTheSceneEveryHalfSecondAndUnlimitedTimeRunsOut) {
  // The one second of unlimited time must not end by the wall clock's own tick.
  engine().clock().SetFixed(engine().clock().Now());
  PlayerData::Instance().SetUnLimitTimeSpan(1);
  auto* life = OpenAtHome();
  ASSERT_NE(life, nullptr);
  EXPECT_EQ(life->view(), UILife::View::Unlimited);
  // Changed after UIAppear copied "12:34". At 0.3 s the popup's 0.5 s have not passed and the old
  // text stands; at 0.6 s they have.
  home->heartTime->SetText("0:59");
  engine().RunFor(0.3f);
  EXPECT_EQ(TextOf(life->ccTextTimeB_Text()), "12:34");  // as the popup showed
  engine().RunFor(0.3f);
  EXPECT_EQ(TextOf(life->ccTextTimeB_Text()), "0:59");
  EXPECT_EQ(TextOf(life->ccTextTimeA_Text()), "0:59");
  // The fixed clock has to be moved by hand. The slices add up to 1.1 s, past the refresh set for
  // 1 s, which then finds no unlimited time and lives that are full.
  engine().clock().Advance(1);
  engine().RunFor(0.5f);
  EXPECT_EQ(life->view(), UILife::View::Full);
}

TEST_F(UILifeTest, ARefillIsStoredWithTheChargeAtThePress) {
  LoseLives(3);
  // Exactly the price, so a single charge leaves 0.
  SetCrystals(cost);
  auto* life = OpenAtHome();
  ASSERT_NE(life, nullptr);
  // Taken before the press, to compare with the life time the refill stores.
  const auto now = engine().clock().Now();
  life->ccButtonBuy_Button()->Press();
  // The run could end here: both the charge and the refill are saved.
  EXPECT_EQ(PlayerData::Instance().GetCrystalNumber(), 0);
  EXPECT_EQ(Pref("CrystalNumberv1"), "0");
  EXPECT_EQ(Pref("LifeTimev1"), std::to_string(now));
  EXPECT_EQ(Pref("LifeCountv1"), std::to_string(max));
  EXPECT_EQ(Behaviors(), std::vector<std::string>{"drillLife"});
  EXPECT_FALSE(life->ccButtonBuy_Button()->interactable());
  EXPECT_FALSE(life->ccButtonAd_Button()->interactable());
  EXPECT_TRUE(life->ccButtonClose_Button()->interactable());
  life->ccButtonBuy_Button()->Press();  // switched off: no second charge
  EXPECT_EQ(RefillCharges(), 1u);

  engine().RunFor(0.2f);
  EXPECT_GT(Flying(home->drillFly->parent(), "DrillIconFly"), 0);
  // 2.1 s after the press in total, just past the 2 s delay that changes the view and starts the
  // hearts.
  engine().RunFor(1.9f);
  EXPECT_EQ(life->view(), UILife::View::Full);
  EXPECT_GT(Flying(life->ccImgFull()->parent(), "HeartFly"), 0);
  // At 3.1 s the bar's refresh, due at 3 s at home, has run. UIAppear does not refresh the bar at
  // home, so the entry comes from the purchase.
  engine().RunFor(1.0f);
  EXPECT_NE(std::find(home->calls.begin(), home->calls.end(), "refresh"), home->calls.end());
  EXPECT_TRUE(life->gameObject()->activeSelf());  // the popup stays open at home
}

TEST_F(UILifeTest, FullOrUnlimitedLivesAreNotSoldAndTooFewCrystalsChargeNothing) {
  // Twice the price, so a refusal cannot come from a lack of crystals.
  SetCrystals(cost * 2);
  auto* life = OpenAtHome();
  life->ccButtonBuy_Button()->Press();
  EXPECT_EQ(PlayerData::Instance().GetCrystalNumber(), cost * 2);
  LoseLives(1);
  // With one life missing, the unlimited time is what refuses the purchase here.
  PlayerData::Instance().SetUnLimitTimeSpan(100);
  life->ccButtonBuy_Button()->Press();
  EXPECT_EQ(PlayerData::Instance().GetCrystalNumber(), cost * 2);

  EnterHome();
  // 200 s outlast the 100 s of unlimited time, so that no longer refuses the purchase and the
  // price can be tested.
  engine().clock().Advance(200);
  std::string opened;
  // The opener refers to a local string, so it is taken out again before the test ends.
  PopupOpeners::Register(PopupId::UIGetRes, [&](const std::string& before) {
    opened = before;
    return true;
  });
  // One crystal short of the price, the nearest case that has to be refused.
  SetCrystals(cost - 1);
  auto* again = Open(home->ccUIPopLayerTransform());
  again->ccButtonBuy_Button()->Press();
  PopupOpeners::Register(PopupId::UIGetRes, nullptr);
  EXPECT_EQ(opened, "Life");
  EXPECT_EQ(PlayerData::Instance().GetCrystalNumber(), cost - 1);
  EXPECT_EQ(RefillCharges(), 0u);
  engine().RunFor(0.6f);
  EXPECT_FALSE(again->gameObject()->activeSelf());
}

TEST_F(UILifeTest, AVideoAtHomeGivesALifeAndLeavesThePopupOpenForMore) {
  LoseLives(2);
  auto* life = OpenAtHome();
  app->videoAvailable = true;
  life->ccButtonAd_Button()->Press();
  EXPECT_FALSE(life->ccButtonClose_Button()->interactable());
  app->FinishVideo(true);
  // Two lives lost and one given back leave max - 1. The text below changes because the fake bar's
  // RefreshTime calls the popup's hook.
  EXPECT_EQ(PlayerData::Instance().GetLifeCount(), max - 1);
  EXPECT_EQ(TextOf(life->ccLifeValue_Text()), std::to_string(max - 1));  // through the hook
  EXPECT_TRUE(life->ccButtonAd_Button()->interactable());
  // The second video brings the count back to max, which turns the countdown view into the full
  // one.
  life->ccButtonAd_Button()->Press();
  app->FinishVideo(true);
  EXPECT_EQ(life->view(), UILife::View::Full);
  EXPECT_EQ(Behaviors(), (std::vector<std::string>{"rvLife", "rvLife"}));
  life->ccButtonAd_Button()->Press();
  // A video that was not finished sends no event, so the count below stays at 2.
  app->FinishVideo(false);
  EXPECT_EQ(Behaviors().size(), 2u);
}

TEST_F(UILifeTest, AVideoWatchedToTheEndGivesItsLifeEvenWhenThePopupIsGone) {
  LoseLives(2);
  auto* life = OpenAtHome();
  app->videoAvailable = true;
  life->ccButtonAd_Button()->Press();
  host::GameObject::Destroy(life->gameObject());  // gone with its scene meanwhile
  // The step lets the destruction take effect, so that the video's callback meets an empty handle
  // and has to add the life without the popup.
  engine().Step();
  ASSERT_EQ(UILife::Instance.get(), nullptr);
  app->FinishVideo(true);
  EXPECT_EQ(PlayerData::Instance().GetLifeCount(), max - 1);
}

TEST_F(UILifeTest, AVideoInTheLevelClosesThePopupOnceAndLocksItsButtonsMeanwhile) {
  // With no life left, the video's single life decides that the close stays in the level instead
  // of leading home.
  LoseLives(max);
  auto* life = OpenInLevel();
  ASSERT_NE(life, nullptr);
  EXPECT_NE(std::find(level->calls.begin(), level->calls.end(), "refresh"), level->calls.end());
  app->videoAvailable = true;
  life->ccButtonAd_Button()->Press();
  app->FinishVideo(true);
  EXPECT_EQ(PlayerData::Instance().GetLifeCount(), 1);
  EXPECT_FALSE(life->ccButtonClose_Button()->interactable());
  EXPECT_FALSE(life->ccButtonAd_Button()->interactable());
  // The button is locked while the close is pending, so no "close" event joins "rvLife" in the
  // list checked below.
  life->ccButtonClose_Button()->Press();
  // Just past the 1.5 s of CloseLater. The 0.5 s after it leave time for the popup to hide.
  engine().RunFor(1.6f);
  EXPECT_NE(std::find(level->calls.begin(), level->calls.end(), "bar out"), level->calls.end());
  engine().RunFor(0.5f);
  EXPECT_FALSE(life->gameObject()->activeSelf());
  EXPECT_FALSE(GameManager::Instance().InOpenUI);
  EXPECT_FALSE(LoadingScene::Loading);
  EXPECT_TRUE(Behaviors() == std::vector<std::string>{"rvLife"});
  // A single entry shows that the close ran once.
  EXPECT_EQ(preLevel.inTypes, std::vector<std::string>{"gameLose"});
}

TEST_F(UILifeTest, PlayLeadsToThePreLevelPopupOfTheSceneItIsIn) {
  // Unlimited lives show Play in both scenes; over a level, Play goes back
  // to the level's retry popup (the home's layer is not there).
  struct Case {
    const char* name;
    bool inLevel;
    std::string inType;
  };
  for (const Case& c : {Case{"home", false, "home"}, Case{"level", true, "gameLose"}}) {
    SCOPED_TRACE(c.name);
    // The recorder lasts for the whole test, so entries of the case before have to go.
    preLevel.inTypes.clear();
    PlayerData::Instance().SetUnLimitTimeSpan(600);
    auto* life = c.inLevel ? OpenInLevel() : OpenAtHome();
    ASSERT_NE(life, nullptr);
    ASSERT_TRUE(life->ccButtonPlay()->activeSelf());
    life->ccButtonPlay_Button()->Press();
    life->ccButtonPlay_Button()->Press();  // the popup is closing: once only
    EXPECT_EQ(preLevel.inTypes, std::vector<std::string>{c.inType});
    engine().RunFor(0.6f);
    EXPECT_FALSE(life->gameObject()->activeSelf());
    EXPECT_FALSE(GameManager::Instance().InOpenUI.IsOpen(life));
    EXPECT_FALSE(LoadingScene::Loading);
  }
}

TEST_F(UILifeTest, ClosingInTheLevelWithoutALifeGoesHome) {
  // Zero lives is the case in which SelfClose asks for the home scene instead of the pre-level
  // popup.
  LoseLives(max);
  auto* life = OpenInLevel();
  life->ccButtonClose_Button()->Press();
  EXPECT_TRUE(LoadingScene::Loading);
  auto sent = Sent("zq_life_open");
  ASSERT_EQ(sent.size(), 1u);
  // Compares the keys as a list, so their order in the event counts as well.
  EXPECT_EQ(sent[0].Keys(), (std::vector<std::string>{"ABT", "getin_type", "behavior"}));
  EXPECT_EQ(sent[0].Text("getin_type"), "1");
  EXPECT_EQ(sent[0].Text("behavior"), "close");
}

TEST_F(UILifeTest, TheRefreshHookOutlivesNeitherThePopupNorTheScene) {
  auto* life = OpenAtHome();
  // A copy of the hook, kept here as a bar that outlives the popup would keep it.
  auto hook = home->hook;
  ASSERT_TRUE(hook);
  life->ccButtonClose_Button()->Press();
  engine().RunFor(0.6f);
  EnterLevel();  // the home scene and its popup go
  engine().Step();
  EXPECT_EQ(UILife::Instance.get(), nullptr);
  hook();  // a hook kept past the popup finds nothing to refresh
  EXPECT_EQ(UILife::Instance.get(), nullptr);
}

}  // namespace
