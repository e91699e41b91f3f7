// A special level's bomb bought with a video, by its button or from the
// offer popup, the offer's timer, and the final hit's slow motion.
#include <gtest/gtest.h>

#include <string>

#include "host/engine.h"
#include "host/event_log.h"
#include "host/time.h"
#include "host/ui/button.h"
#include "puzzle/testing/puzzle_fixture.h"
#include "puzzle/ui_get_boom.h"

namespace {

using puzzle_testing::Board;
using puzzle_testing::Row;

// Runs each test in a started app whose events are recorded and whose videos end when the test
// says so through FinishVideo. A video is on offer by default; a test that wants none turns
// videoAvailable off after SetUp.
class BombVideoTest : public puzzle_testing::PuzzleRun {
 protected:
  void SetUp() override {
    PuzzleRun::SetUp();
    app = StartApp();
    app->videoAvailable = true;
  }
  // Searches everything recorded since the events were last cleared, so an old request for the
  // same position would also match.
  bool AskedFor(const std::string& adPosition) const {
    for (const auto& e : app->events)
      if (e.Text("ad_position") == adPosition) return true;
    return false;
  }
  bool Masked() const { return scene->ccGameMaskPoint()->activeSelf(); }
  bool BombUsable() const { return scene->ccButtonBoom_Button()->interactable(); }
  core_testing::RecordingApplication* app = nullptr;
};

TEST_F(BombVideoTest, TheBombButtonsVideoCases) {
  struct Case {
    const char* what;
    bool available, rewarded;
  };
  // The rewarded case runs first on purpose or not, but its leftovers reach the later passes,
  // which is why each pass reloads the board and resets state below.
  for (const Case c : {Case{"watched", true, true}, Case{"closed early", true, false},
                       Case{"no video", false, false}}) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(Load(Board({Row({1, 1, 1, 2, 2, 2})})));
    // A bomb that has landed leaves IsUseBoom true, and the event list still holds the last pass's
    // request. Without both resets the later cases would start from the watched case's results.
    scene->IsUseBoom = false;
    app->events.clear();
    app->videoAvailable = c.available;
    scene->OnClickBoom();
    EXPECT_TRUE(AskedFor("ToolTilesSpineBoom"));
    if (c.available) {
      // While the video plays the button waits and the board takes no taps.
      EXPECT_FALSE(BombUsable());
      EXPECT_TRUE(Masked());
      app->FinishVideo(c.rewarded);
    }
    engine().Step();
    if (!c.rewarded) {
      EXPECT_TRUE(BombUsable());
      EXPECT_FALSE(Masked());
      EXPECT_FALSE(scene->UseBoom);
      // Half a second is longer than the bomb's 0.2 s flight, so a bomb launched by mistake would
      // have landed and shown up here.
      Settle(0.5f);
      EXPECT_FALSE(scene->IsUseBoom);
      EXPECT_TRUE(scene->TrayModel().Empty());
      continue;
    }
    EXPECT_TRUE(scene->UseBoom);
    EXPECT_FALSE(BombUsable());
    // It lands after its 0.2 s flight: the button is back, the pull comes.
    Settle(0.3f);
    EXPECT_TRUE(BombUsable());
    EXPECT_TRUE(scene->IsUseBoom);
    EXPECT_TRUE(Masked());
    // Two more seconds let the pull finish. Three of the six tiles go through the tray and out of
    // it, which leaves 6 - 3 = 3 on layer 1.
    Settle(2.0f);
    EXPECT_FALSE(Masked());
    EXPECT_FALSE(scene->UseBoom);
    EXPECT_EQ(scene->TrayModel().Size(), 0) << "the pulled triple has left the tray";
    EXPECT_EQ(scene->BoardTiles(1).size(), 3u);
  }
}

TEST_F(BombVideoTest, TheOfferPopupsCloseVideoAndDecline) {
  ASSERT_TRUE(Load(Board({Row({1, 1, 1, 2, 2, 2})})));
  auto* offer = UIGetBoom::Create();
  ASSERT_NE(offer, nullptr);
  auto* ad = offer->ccButtonAd_Button();
  auto* close = offer->ccButtonClose_Button();

  // Closed: the close interstitial is asked for, and no bomb comes.
  offer->UIAppear();
  engine().Step();
  close->Press();
  EXPECT_TRUE(AskedFor("inter_close_bomb"));
  // The popup is still closing right after the press, so its object is checked only after 0.6 s.
  // It ends up inactive, not destroyed, and the same object is shown again below.
  Settle(0.6f);
  EXPECT_FALSE(offer->gameObject()->activeSelf());
  EXPECT_FALSE(scene->UseBoom);

  // A declined video: the popup stays with its button usable again.
  offer->UIAppear();
  engine().Step();
  ad->Press();
  EXPECT_FALSE(ad->interactable());
  EXPECT_TRUE(AskedFor("ToolTilesPopBoom"));
  app->FinishVideo(false);
  // A full second passes to show that the refusal neither closes the popup late nor starts a bomb.
  // The next press relies on this state, as the popup is not shown again in between.
  Settle(1);
  EXPECT_TRUE(ad->interactable());
  EXPECT_TRUE(offer->gameObject()->activeSelf());
  EXPECT_FALSE(scene->UseBoom);

  // A watched one: the popup goes and the bomb flies as it goes.
  ad->Press();
  app->FinishVideo(true);
  // One frame after the reward the button is still locked and no bomb has started, because the
  // bomb waits for the popup to close.
  engine().Step();
  EXPECT_FALSE(ad->interactable());
  EXPECT_FALSE(scene->UseBoom);
  Settle(0.6f);
  EXPECT_FALSE(offer->gameObject()->activeSelf());
  EXPECT_TRUE(scene->UseBoom);
  // UseBoom marks the bomb as under way and IsUseBoom as landed, so the 0.2 s flight has to pass
  // between the two checks.
  Settle(0.3f);
  EXPECT_TRUE(scene->IsUseBoom);
}

// Counts how often the offer popup is shown, by listening to the engine's events. The listener
// captures this fixture, so TearDown removes it before the base class takes the run apart.
class SpecialLevelTest : public puzzle_testing::PuzzleRun {
 protected:
  void SetUp() override {
    PuzzleRun::SetUp();
    listener_ = engine().events().Listen([this](const host::HostEvent& e) {
      // Only events with shown set to true count, so hiding the popup does not add to offers.
      if (e.kind == "popup" && e.name == "UIGetBoom" && e.params["shown"] == true) ++offers;
    });
  }
  void TearDown() override {
    engine().events().Unlisten(listener_);
    PuzzleRun::TearDown();
  }
  int offers = 0;
  int listener_ = 0;
};

TEST_F(SpecialLevelTest, TheBombOfferComesAfterItsTimeUnlessABombHasHit) {
  ASSERT_NE(EnterLevel(7), nullptr);
  const float after = LevelTemplate::Tem("7")->UIBoomAppearTime;
  ASSERT_GT(after, 0);
  // The two runs bracket the moment: they stop 0.2 s before the row's time and 0.2 s after it.
  engine().RunFor(after - 0.2f);
  EXPECT_EQ(offers, 0);
  engine().RunFor(0.4f);
  EXPECT_EQ(offers, 1);

  ASSERT_NE(EnterLevel(7), nullptr);
  // Set right after entry, before the offer's time is up. The count keeps the 1 from the first
  // visit, so staying at 1 means that no second offer came.
  scene->IsUseBoom = true;
  engine().RunFor(after + 1);
  EXPECT_EQ(offers, 1);
}

TEST_F(SpecialLevelTest, TheFinalHitSlowsTimeThenEasesItBack) {
  ASSERT_NE(EnterLevel(7), nullptr);
  engine().RunFor(4.1f);
  scene->ShowNormalHitEffect(true);
  EXPECT_TRUE(scene->ccline()->activeSelf());
  EXPECT_FLOAT_EQ(host::Time::timeScale(), 0.3f);
  // 0.5 s of real time at 0.3, then evenly back to 1 over 1.5 s.
  engine().RunFor(0.45f);
  EXPECT_FLOAT_EQ(host::Time::timeScale(), 0.3f);
  // Now 0.45 + 0.8 = 1.25 s have passed, 0.75 s into the 1.5 s ramp, so the scale is near 0.3 +
  // 0.7 * 0.5 = 0.65. The tolerance allows for frame steps. The last run reaches 2.05 s, just past
  // the end at 2 s.
  engine().RunFor(0.8f);
  EXPECT_NEAR(host::Time::timeScale(), 0.3f + 0.7f * 0.75f / 1.5f, 0.05f);
  EXPECT_TRUE(scene->ccline()->activeSelf());
  engine().RunFor(0.8f);
  EXPECT_FLOAT_EQ(host::Time::timeScale(), 1);
  EXPECT_FALSE(scene->ccline()->activeSelf());
}

TEST_F(SpecialLevelTest, LeavingTheLevelDuringTheSlowMotionEndsIt) {
  ASSERT_NE(EnterLevel(7), nullptr);
  scene->SlowTime(0.3f, 1.5f);
  engine().RunFor(0.2f);
  // timeScale is global, so a slow motion cut off here would slow the next scene too. The second
  // check, a second later, shows that no leftover ramp changes it again.
  EnterScene("StoreScene");
  EXPECT_FLOAT_EQ(host::Time::timeScale(), 1);
  engine().RunFor(1);
  EXPECT_FLOAT_EQ(host::Time::timeScale(), 1);
}

}  // namespace
