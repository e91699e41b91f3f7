// The free-crystal popup: its label, a video's grant with the flight, the
// count-up and the automatic close in either scene, unfinished videos, the
// return to the popup that opened it, and the lives popup sending the player
// here when crystals are short.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/save/player_data.h"
#include "core/ui/popup_parts.h"
#include "results/ui_life.h"
#include "shop/testing/shop_test_support.h"
#include "shop/ui_get_res.h"

namespace {

class FreeCrystalTest : public shop_testing::OfferRun {
 protected:
  // The grant is read from the popup's own source, so the expectations follow the configured
  // amount instead of a fixed number.
  FreeCrystalTest() { amount = UIGetRes::Amount(); }

  // The lives popup of the scene (the usual opener), then the free-crystal
  // popup over it, returning to beforeUI.
  UIGetRes* Open(host::Transform* layer, const std::string& beforeUI = "Life") {
    // The lives popup has to exist beforehand, because closing the free-crystal popup shows it
    // again through UILife::Instance.
    auto* life = UILife::Create(layer);
    EXPECT_NE(life, nullptr);
    auto* popup = UIGetRes::Create(layer);
    EXPECT_NE(popup, nullptr);
    if (!popup) return nullptr;
    // Closing looks at this name to decide which popup to go back to.
    popup->BeforeUI = beforeUI;
    popup->UIAppear();
    engine().Step();
    return popup;
  }
  // Spends the whole balance and then adds n, so the result is n whatever an earlier case left
  // behind. Both calls go through the normal save methods and may leave traces in the recorded
  // calls, which is why tests set the counter's text afterwards.
  void SetCrystals(int n) {
    auto& data = PlayerData::Instance();
    data.CostCrystal(data.GetCrystalNumber(), "test");
    data.AddCrystal(n, "", false);
  }
  // Counts whole entries only, so "bar in" does not match a longer call that begins with it.
  static int Calls(const std::vector<std::string>& calls, const std::string& what) {
    return static_cast<int>(std::count(calls.begin(), calls.end(), what));
  }
  // Records the openings of the unlock popups by name.
  void RecordUnlockPopups() {
    for (PopupId id : {PopupId::UIDecorateUnlock, PopupId::UIDressUpUnlock})
      PopupOpeners::Register(id, [this, id](const std::string& argument) {
        // The argument is kept in parentheses, so an opening without one is recorded as
        // UIDecorateUnlock().
        unlockOpened.push_back(std::string(PopupName(id)) + "(" + argument + ")");
        return true;
      });
  }
  // The registered openers capture this and would outlive the fixture, so they are replaced by
  // null here. That is done for every test, whether or not it recorded anything.
  ~FreeCrystalTest() override {
    for (PopupId id : {PopupId::UIDecorateUnlock, PopupId::UIDressUpUnlock})
      PopupOpeners::Register(id, nullptr);
  }

  int amount = 0;
  std::vector<std::string> unlockOpened;
};

TEST_F(FreeCrystalTest, ThePopupIsMadeHiddenOncePerSceneWithTheAmountItGrants) {
  // With an amount of zero the later checks on gains would prove nothing.
  ASSERT_GT(amount, 0);
  auto* layer = offerHome->ccUIPopLayerTransform();
  auto* popup = UIGetRes::Create(layer);
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->gameObject()->activeSelf());
  EXPECT_EQ(popup->ccAddNumber_Text()->text(), "+" + std::to_string(amount));
  EXPECT_EQ(popup->gameObject()->parent(), layer->gameObject());
  auto* elsewhere = host::GameObject::Create("Elsewhere");
  // A second creation returns the existing popup and ignores the parent it is given, even a null
  // one. The popup stays where it was first placed.
  EXPECT_EQ(UIGetRes::Create(&elsewhere->transform()), popup);
  EXPECT_EQ(popup->gameObject()->parent(), layer->gameObject());
  EXPECT_EQ(UIGetRes::Create(nullptr), popup);

  EnterLevel();
  engine().Step();
  // Changing the scene destroys the popup and clears the instance. From here on a null parent is
  // an error again, as there is nothing to hand back.
  EXPECT_EQ(UIGetRes::Instance.get(), nullptr);
  EXPECT_EQ(UIGetRes::Create(nullptr), nullptr);
  auto* again = UIGetRes::Create(level->ccUIPopTransform());
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->gameObject()->parent(), level->pop);
}

TEST_F(FreeCrystalTest, AVideoGrantsFliesCountsUpAndClosesBackToTheOpenerInEitherScene) {
  // Both scenes run the same steps; only the layer, the call record and the crystal counter
  // differ.
  for (bool inLevel : {false, true}) {
    SCOPED_TRACE(inLevel ? "level" : "home");
    host::Transform* layer = nullptr;
    if (inLevel) {
      EnterLevel();
      layer = level->ccUIPopTransform();
    } else {
      layer = offerHome->ccUIPopLayerTransform();
    }
    // Bound after EnterLevel, since that call sets up the level these members belong to.
    auto& calls = inLevel ? level->calls : offerHome->calls;
    auto* counter = inLevel ? level->crystalNumber : offerHome->crystalNumber;
    SetCrystals(7);
    counter->SetText("7");
    auto* popup = Open(layer);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_TRUE(popup->ccshine()->activeSelf());
    EXPECT_EQ(Calls(calls, "bar in"), 1);
    // Clears the opening's entries, so that the single "bar in" expected at the end can come only
    // from the return to the lives popup.
    calls.clear();
    app->videoAvailable = true;
    // Events pile up over both rounds, so the click is measured against this starting count.
    const auto clicks = Sent("zq_ad_button_click").size();
    popup->ccButtonAd_Button()->Press();
    EXPECT_FALSE(popup->ccButtonAd_Button()->interactable());
    EXPECT_FALSE(popup->ccButtonClose_Button()->interactable());
    popup->ccButtonAd_Button()->Press();  // a second tap starts nothing
    EXPECT_EQ(Sent("zq_ad_button_click").size(), clicks + 1);
    app->FinishVideo(true);
    // The crystals are saved as soon as the video is answered; the icons and the count-up
    // afterwards are only show.
    EXPECT_EQ(PlayerData::Instance().GetCrystalNumber(), 7 + amount);
    auto coins = Sent("zq_get_coins");
    ASSERT_FALSE(coins.empty());
    EXPECT_EQ(coins.back().Text("method"), "ads");
    // At home the add also counts the bar up (1 s); in the level only the
    // popup's own count-up shows the gain.
    EXPECT_EQ(Calls(calls, "crystals in 1.000000"), inLevel ? 0 : 1);
    // After a reward the player may leave early but cannot ask for a second video during the same
    // showing.
    EXPECT_TRUE(popup->ccButtonClose_Button()->interactable());
    EXPECT_FALSE(popup->ccButtonAd_Button()->interactable());

    // Twenty icons leave the crystal picture, one every 0.05 s; the count-up
    // waits until 0.7 s.
    auto* space = popup->ccImgCrystal()->parent();
    // Icons come and go during the second, so each is remembered once when first seen. The final
    // size counts all that flew, not those in the air in one frame.
    std::vector<host::Handle<host::GameObject>> seen;
    for (int frame = 0; frame < 60; ++frame) {  // 1 s at 60 frames per second
      engine().Step();
      for (const auto& c : space->children()) {
        if (c->name() != "DrillIconFly" || !c->GetComponent<ResFly>()) continue;
        if (std::none_of(seen.begin(), seen.end(), [&](auto& h) { return h.get() == c.get(); }))
          seen.emplace_back(c.get());
      }
      // The first icon leaves at once, so the twentieth follows 19 x 0.05 = 0.95 s later, inside
      // the 60 frames.
      if (frame == 0) {
        EXPECT_EQ(seen.size(), 1u);
      }
      // Frame 38 is the 39th step, 0.65 s in, the last check before the count-up may begin.
      if (frame == 38) {
        EXPECT_EQ(counter->text(), "7");
      }
    }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(UIGetRes::kFlyingCrystals));
    engine().RunFor(0.1f);  // 1.1 s
    const int midway = popup_parts::ShownNumber(counter);
    // A value strictly between start and end shows that the number runs up instead of jumping.
    EXPECT_GT(midway, 7);
    EXPECT_LT(midway, 7 + amount);
    engine().RunFor(1.2f);  // 2.3 s: the count-up has ended, the popup still shows
    EXPECT_EQ(counter->text(), std::to_string(7 + amount));
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_EQ(Calls(calls, "bar out"), 0);
    engine().RunFor(0.3f);  // 2.6 s: bar out, the lives popup shows again (bar in)
    EXPECT_EQ(Calls(calls, "bar out"), 1);
    EXPECT_EQ(Calls(calls, "bar in"), 1);
    EXPECT_TRUE(UILife::Instance->gameObject()->activeSelf());
    EXPECT_FALSE(popup->ccshine()->activeSelf());
    engine().RunFor(0.5f);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_FALSE(GameManager::Instance().InOpenUI.IsOpen(popup));
    // The flight and the close must not add the amount a second time.
    EXPECT_EQ(PlayerData::Instance().GetCrystalNumber(), 7 + amount);

    // Opened again after the reward: both buttons work.
    popup->UIAppear();
    EXPECT_TRUE(popup->ccButtonAd_Button()->interactable());
    EXPECT_TRUE(popup->ccButtonClose_Button()->interactable());
    // Leaves the popup closed, with time for its hiding to end, before the next round enters the
    // level.
    popup->ccButtonClose_Button()->Press();
    engine().RunFor(0.6f);
  }
}

TEST_F(FreeCrystalTest, AnUnfinishedVideoGrantsNothingAndLeavesBothButtonsUsable) {
  struct Case {
    const char* name;
    bool available;
  };
  auto* popup = Open(offerHome->ccUIPopLayerTransform());
  ASSERT_NE(popup, nullptr);
  // The two failures differ in timing: the first video is shown and closed early, while in the
  // second none is available, so the press is answered without FinishVideo.
  for (Case c : {Case{"userFail", true}, Case{"fail", false}}) {
    SCOPED_TRACE(c.name);
    SetCrystals(3);
    app->videoAvailable = c.available;
    popup->ccButtonAd_Button()->Press();
    if (c.available) {
      EXPECT_FALSE(popup->ccButtonAd_Button()->interactable());
      EXPECT_FALSE(popup->ccButtonClose_Button()->interactable());
      app->FinishVideo(false);
    }
    // Longer than the 2.5 s after which a rewarded popup closes itself, so this also shows that no
    // automatic close was started.
    engine().RunFor(3);
    EXPECT_EQ(PlayerData::Instance().GetCrystalNumber(), 3);
    EXPECT_TRUE(popup->ccButtonAd_Button()->interactable());
    EXPECT_TRUE(popup->ccButtonClose_Button()->interactable());
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_FALSE(UILife::Instance->gameObject()->activeSelf());
  }
}

TEST_F(FreeCrystalTest, ClosingReturnsToThePopupNamedByBeforeUI) {
  struct Case {
    std::string beforeUI;
    std::string unlock;  // "" for the lives popup
  };
  RecordUnlockPopups();
  // Only Decorate and DressUp have popups of their own; any other name here, such as Shop, falls
  // back to the lives popup.
  for (const Case& c :
       {Case{"Life", ""}, Case{"", ""}, Case{"Shop", ""}, Case{"Decorate", "UIDecorateUnlock()"},
        Case{"DressUp", "UIDressUpUnlock()"}}) {
    SCOPED_TRACE(c.beforeUI);
    unlockOpened.clear();
    SetCrystals(2);
    auto* popup = Open(offerHome->ccUIPopLayerTransform(), c.beforeUI);
    ASSERT_NE(popup, nullptr);
    popup->ccButtonClose_Button()->Press();
    popup->ccButtonClose_Button()->Press();  // closing already: returns once
    EXPECT_EQ(UILife::Instance->gameObject()->activeSelf(), c.unlock.empty());
    EXPECT_EQ(unlockOpened,
              c.unlock.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.unlock});
    engine().RunFor(0.6f);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_EQ(PlayerData::Instance().GetCrystalNumber(), 2);
    // Hides the lives popup again so that the next case starts with it inactive.
    UILife::Instance->DisAppear();
    engine().RunFor(0.6f);
  }
}

TEST_F(FreeCrystalTest, AHandCloseDuringTheRewardReturnsOnceAndStopsTheAutomaticClose) {
  RecordUnlockPopups();
  auto* popup = Open(offerHome->ccUIPopLayerTransform(), "Decorate");
  ASSERT_NE(popup, nullptr);
  app->videoAvailable = true;
  popup->ccButtonAd_Button()->Press();
  app->FinishVideo(true);
  engine().RunFor(2.2f);  // the popup is still hiding at the 2.5 s mark
  popup->ccButtonClose_Button()->Press();
  // Runs on to 3.7 s, well past the moment of the automatic close, which would open the unlock
  // popup a second time if it were still pending.
  engine().RunFor(1.5f);
  EXPECT_EQ(unlockOpened, std::vector<std::string>{"UIDecorateUnlock()"});
  // The automatic close would have sent the bar out, as it does when left to run.
  EXPECT_EQ(Calls(offerHome->calls, "bar out"), 0);
  EXPECT_FALSE(popup->gameObject()->activeSelf());
}

TEST_F(FreeCrystalTest, AVideoAnsweredAfterThePopupWentStillGrantsTheCrystals) {
  SetCrystals(0);
  auto* popup = Open(offerHome->ccUIPopLayerTransform());
  ASSERT_NE(popup, nullptr);
  app->videoAvailable = true;
  popup->ccButtonAd_Button()->Press();
  // The scene goes while the video is still pending, so the grant cannot depend on the popup being
  // alive.
  EnterLevel();
  engine().Step();
  ASSERT_EQ(UIGetRes::Instance.get(), nullptr);
  app->FinishVideo(true);
  EXPECT_EQ(PlayerData::Instance().GetCrystalNumber(), amount);
}

TEST_F(FreeCrystalTest, TheLivesPopupShortOfCrystalsSendsThePlayerHereAndBack) {
  auto main = GameManager::Instance().GetMainTemplate();
  const int cost = main->OrchidPara->FullLifeCost;
  for (bool inLevel : {false, true}) {
    SCOPED_TRACE(inLevel ? "level" : "home");
    if (inLevel) EnterLevel();
    auto* layer = inLevel ? level->ccUIPopTransform() : offerHome->ccUIPopLayerTransform();
    auto& data = PlayerData::Instance();
    // Lives are taken from this level on.
    for (int i = 0; i <= main->OrchidPara->StartCostLifeLv; ++i) data.SetShowLevel();
    // The shown level has by now been raised StartCostLifeLv + 1 times, enough for the cost to
    // apply from any starting level.
    data.CostLife();
    // One crystal short is the closest case to an affordable purchase.
    SetCrystals(cost - 1);
    auto* life = UILife::Create(layer);
    ASSERT_NE(life, nullptr);
    life->UIAppear();
    life->ccButtonBuy_Button()->Press();
    // The test never creates this popup itself; the buy press did, on the same layer as the lives
    // popup.
    auto* popup = UIGetRes::Instance.get();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->gameObject()->parent(), layer->gameObject());
    EXPECT_EQ(popup->BeforeUI, "Life");
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    engine().RunFor(0.6f);
    EXPECT_FALSE(life->gameObject()->activeSelf());
    EXPECT_EQ(PlayerData::Instance().GetCrystalNumber(), cost - 1);
    popup->ccButtonClose_Button()->Press();
    EXPECT_TRUE(life->gameObject()->activeSelf());
    // Pressed with no step after the close, so the free-crystal popup has to show again while its
    // hiding is still under way.
    life->ccButtonBuy_Button()->Press();  // still short: straight back here
    EXPECT_TRUE(popup->gameObject()->activeSelf());
  }
}

}  // namespace
