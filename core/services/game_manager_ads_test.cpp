// The ad policy of GameManager: tag interstitials, the two level
// interstitials and rewarded videos, with the events each sends.
#include <gtest/gtest.h>

#include "core/app/testing/core_test_support.h"
#include "core/services/game_manager.h"
#include "framework/platform/platform_settings.h"

namespace {

using core_testing::RecordingApplication;
using Tag = GameManager::eAdsTag;
using Keys = std::vector<std::string>;

// Each test starts the app through Start, tells the recording application which ads are ready,
// moves time with Wait and then checks the events and counters. Start and Wait both empty the
// event list, so a check sees only what was sent after the last of them.
class AdsTest : public core_testing::CoreRun {
 protected:
  // The A/B value is fixed to group 0, so the remote keys are known.
  RecordingApplication* Start(std::optional<std::string> remote = std::nullopt) {
    // Stored before the app starts and under the same version that Abt() uses, since the 0 here is
    // the ".0" at the end of the remote keys. Change one and the other must follow.
    engine().prefs().SetInt("abtest_" + Version(), 0);
    auto* app = StartApp("en_gp", std::move(remote));
    // The events of the start itself go, so that the tests can compare whole event lists.
    app->events.clear();
    return app;
  }
  // Runs the frames; the play-time reports of that time are dropped.
  void Wait(RecordingApplication* app, float seconds) {
    // Ad events go too, so anything a test wants to see must be checked before it calls Wait.
    engine().RunFor(seconds);
    app->events.clear();
  }
  static std::string Version() { return "v" + PlatformSettings::FromEnvironment().version; }
  static std::string Abt() { return Version() + ".0"; }
};

TEST_F(AdsTest, TagSwitchedOffRemotelyNeverShowsAndCallsBackAtOnce) {
  auto* app = Start(R"({")" + Abt() + R"(_inter_enter_turntable_open": false})");
  // With an ad ready and the wait over, the remote switch is the only thing left that can hold
  // this ad back.
  app->interstitialAvailable = true;
  Wait(app, 31);  // past the shared cooldown
  int calls = 0;
  GameManager::PlayInterstitialAd(Tag::inter_enter_turntable, [&] { ++calls; });
  // No frame has run since the call, so the callback came from inside PlayInterstitialAd.
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(app->interstitialsShown, 0);
  // A refused tag sends the end event alone, with no zq_ad_show before it.
  ASSERT_EQ(app->Names(), Keys{"zq_ad_show_end"});
  const auto& end = app->events[0];
  EXPECT_EQ(end.Keys(), (Keys{"ad_position", "result", "ABT", "AppTag", "play_level"}));
  EXPECT_EQ(end.Text("ad_position"), "inter_enter_turntable");
  EXPECT_EQ(end.Text("result"), "failed");
  EXPECT_EQ(end.Text("ABT"), Abt());
  EXPECT_EQ(end.Text("AppTag"), "en_gp");
  EXPECT_EQ(end.Text("play_level"), "1");

  // Another tag keeps the defaults.
  GameManager::PlayInterstitialAd(Tag::inter_close_turntable, [&] { ++calls; });
  EXPECT_EQ(app->interstitialsShown, 1);
}

TEST_F(AdsTest, TagInterstitialsShareOneCooldownFromTheLastClose) {
  auto* app = Start();
  app->interstitialAvailable = true;
  int calls = 0;
  auto count = [&] { ++calls; };
  // The start of the app counts like a closed ad: the tag is refused, yet its callback still runs
  // so that the caller can go on.
  GameManager::PlayInterstitialAd(Tag::inter_enter_life_page, count);  // the first 30 s
  EXPECT_EQ(app->interstitialsShown, 0);
  EXPECT_EQ(calls, 1);

  // 30.5 s is just past the default cooldown of 30 s.
  Wait(app, 30.5f);
  GameManager::PlayInterstitialAd(Tag::inter_enter_life_page, count);
  EXPECT_EQ(app->interstitialsShown, 1);
  EXPECT_EQ(calls, 1);  // not before the ad closes
  ASSERT_EQ(app->Names(), Keys{"zq_ad_show"});
  EXPECT_EQ(app->events[0].Keys(), (Keys{"ad_position", "ABT", "AppTag", "play_level"}));
  // Copied before the close so that the same callback can be fired again afterwards; calls must
  // then be 2, not 3.
  auto closeAgain = app->pendingInterstitial;
  app->CloseInterstitial();
  closeAgain();  // a close reported twice counts once
  EXPECT_EQ(calls, 2);
  ASSERT_EQ(app->Names(), (Keys{"zq_ad_show", "zq_ad_show_end"}));
  EXPECT_EQ(app->events[1].Text("result"), "success");

  // At 20 s the other tag is refused, at 20 + 11 = 31 s it is shown. Its own first ad would not
  // have had to wait if each tag kept its own cooldown.
  Wait(app, 20);
  GameManager::PlayInterstitialAd(Tag::inter_close_bomb, count);  // another tag, 20 s later
  EXPECT_EQ(app->interstitialsShown, 1);
  Wait(app, 11);
  GameManager::PlayInterstitialAd(Tag::inter_close_bomb, count);
  EXPECT_EQ(app->interstitialsShown, 2);

  // A click on the ad reports the tag shown last.
  app->events.clear();
  // Raise passes no tag, so the position in the event can only come from what the manager
  // remembered when it showed the ad.
  app->onADWasClicked.Raise();
  ASSERT_EQ(app->Names(), Keys{"zq_ad_click"});
  EXPECT_EQ(app->events[0].Text("ad_position"), "inter_close_bomb");
  EXPECT_EQ(app->events[0].Keys(), (Keys{"ad_position", "ABT", "AppTag", "play_level"}));
}

TEST_F(AdsTest, RemotePolicyValuesOfTheWrongTypeCountAsMissing) {
  const std::string abt = Abt();
  // The first tag gets a text for a bool, a text for a number and a fraction for a whole number;
  // the second gets the right types, which shows that the keys themselves are read.
  Start("{\"" + abt + "_inter_enter_life_page_open\": \"false\", \"" + abt +
        "_inter_enter_life_page_cdSeconds\": \"5\", \"" + abt +
        "_inter_enter_life_page_openTime\": 1.5, \"" + abt +
        "_inter_close_bomb_cdSeconds\": 5, \"" + abt + "_inter_close_bomb_openTime\": 100, \"" +
        abt + "_inter_close_bomb_open\": true}");
  // The policy was rebuilt when the remote values arrived after Init.
  const auto& bad = GameManager::Instance().AdsCIs.at(Tag::inter_enter_life_page);
  // Each bad value falls back to its own default: open stays true, the cooldown 30 and the open
  // time 0.
  EXPECT_TRUE(bad.open);
  EXPECT_EQ(bad.cdSeconds, 30);
  EXPECT_EQ(bad.openTime, 0);
  EXPECT_EQ(bad.name, abt + "_inter_enter_life_page");
  const auto& good = GameManager::Instance().AdsCIs.at(Tag::inter_close_bomb);
  EXPECT_EQ(good.cdSeconds, 5);
  EXPECT_EQ(good.openTime, 100);
  // The table holds all nine tags, though the remote text names only two.
  EXPECT_EQ(GameManager::Instance().AdsCIs.size(), 9u);
}

TEST_F(AdsTest, TagWaitsForItsOpenTime) {
  auto* app = Start("{\"" + Abt() + "_inter_close_bomb_openTime\": 100}");
  app->interstitialAvailable = true;
  // 60 s is past the default cooldown, so the refusal comes from the open time; 60 + 41 = 101 s is
  // then past the 100.
  Wait(app, 60);
  GameManager::PlayInterstitialAd(Tag::inter_close_bomb);
  EXPECT_EQ(app->interstitialsShown, 0);
  Wait(app, 41);
  GameManager::PlayInterstitialAd(Tag::inter_close_bomb);
  EXPECT_EQ(app->interstitialsShown, 1);
}

TEST_F(AdsTest, LevelInterstitialWaitsForItsStartDelayAndCooldown) {
  const std::string abt = Abt();
  auto* app =
      Start("{\"" + abt + "_interstitialAdIsOpen_1\": true, \"" + abt +
            "_interstitialAdCdTime_1\": 50, \"" + abt + "_interstitialAdStartDelay_1\": 240}");
  app->interstitialAvailable = true;
  auto& manager = GameManager::Instance();
  std::vector<bool> results;
  auto note = [&](bool shown) { results.push_back(shown); };

  manager.ShowInterstitial1(note);  // before the start delay
  EXPECT_EQ(results, std::vector<bool>{false});
  // Unlike a refused tag, a level interstitial refused by its policy sends no event at all.
  EXPECT_TRUE(app->events.empty());
  // The switch is on and the cooldown is read, so it was the start delay that refused.
  EXPECT_TRUE(manager.ShowAds1);
  EXPECT_EQ(manager.CdTime1, 50);

  Wait(app, 240);
  manager.ShowInterstitial1(note);
  ASSERT_EQ(app->Names(), Keys{"zq_ad_show"});
  // The level ads and the rewarded videos send the level as play_lev, the tag ads as play_level.
  EXPECT_EQ(app->events[0].Keys(), (Keys{"ABT", "ad_type", "ad_position", "play_lev"}));
  EXPECT_EQ(app->events[0].Text("ad_type"), "inter");
  EXPECT_EQ(app->events[0].Text("ad_position"), "GtinTiles");
  EXPECT_EQ(results.size(), 1u);  // only when the ad closes
  auto closeAgain = app->pendingInterstitial;
  app->CloseInterstitial();
  closeAgain();  // a close reported twice counts once
  EXPECT_EQ(results, (std::vector<bool>{false, true}));
  // A successful close sends two events: the end event with its result, then a bare one that
  // carries only ABT.
  ASSERT_EQ(app->Names(), (Keys{"zq_ad_show", "zq_ad_show_end", "zq_ad_show_end_inter_success"}));
  EXPECT_EQ(app->events[1].Keys(), (Keys{"ABT", "ad_type", "ad_position", "play_lev", "result"}));
  EXPECT_EQ(app->events[1].Text("result"), "success");
  EXPECT_EQ(app->events[2].Keys(), Keys{"ABT"});

  app->events.clear();
  manager.ShowInterstitial1(note);  // within the cooldown
  EXPECT_EQ(results.back(), false);
  EXPECT_TRUE(app->events.empty());
  // The level-end interstitial has its own switch, which is off.
  manager.ShowInterstitial2(note);
  EXPECT_EQ(results.back(), false);
  EXPECT_FALSE(manager.ShowAds2);

  // 51 s is past the remote cooldown of 50, so the policy now lets the call through to the missing
  // ad. That case does send a failed end event, but no zq_ad_show.
  Wait(app, 51);
  app->interstitialAvailable = false;  // allowed, but no ad loaded
  manager.ShowInterstitial1(note);
  EXPECT_EQ(results.back(), false);
  ASSERT_EQ(app->Names(), Keys{"zq_ad_show_end"});
  EXPECT_EQ(app->events[0].Text("result"), "failed");
  EXPECT_EQ(app->events[0].Text("ad_position"), "GtinTiles");
  EXPECT_EQ(app->interstitialsShown, 1);
}

TEST_F(AdsTest, LevelInterstitialIsOffWithoutRemoteValues) {
  auto* app = Start();
  app->interstitialAvailable = true;
  // Long enough to outlast the other waits, so it is the switch that refuses. It is off by default
  // here, while a tag's is on.
  Wait(app, 300);
  std::vector<bool> results;
  GameManager::Instance().ShowInterstitial1([&](bool shown) { results.push_back(shown); });
  GameManager::Instance().ShowInterstitial2([&](bool shown) { results.push_back(shown); });
  EXPECT_EQ(results, (std::vector<bool>{false, false}));
  EXPECT_TRUE(app->events.empty());
  EXPECT_EQ(app->interstitialsShown, 0);
}

TEST_F(AdsTest, RewardedVideoAnswersExactlyOnce) {
  // One row is one way a video can go: whether one is loaded, whether the player earns the reward,
  // the answer to the caller, the events in order and the result in the last of them.
  struct Case {
    bool available;
    bool rewarded;
    const char* result;
    Keys events;
    const char* endResult;
  };
  const Case cases[] = {
      {true,
       true,
       "success",
       {"zq_ad_button_click", "zq_ad_show", "zq_ad_show_end_rv_success", "zq_ad_show_end"},
       "success"},
      {true,
       false,
       "userFail",
       {"zq_ad_button_click", "zq_ad_show", "zq_ad_show_end"},
       "interrupt"},
      {false, false, "fail", {"zq_ad_button_click", "zq_ad_show_end"}, "failed"},
  };
  auto* app = Start();
  // All rows share one running app with no wait between them, so rewarded videos must not be held
  // back by a cooldown.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.result);
    app->events.clear();
    app->videoAvailable = c.available;
    std::vector<std::string> results;
    std::size_t eventsAtAnswer = 0;
    GameManager::Instance().WatchAds(
        [&](AdResult r) {
          results.push_back(std::string(AdResultName(r)));
          eventsAtAnswer = app->events.size();
        },
        EnumAdPosition::Revive);
    // Without a video nothing is pending and WatchAds has already answered by itself.
    if (c.available) {
      // A facade that answers twice is heard once.
      auto done = app->pendingVideo;
      ASSERT_TRUE(static_cast<bool>(done));
      done(c.rewarded);
      // The second answer is the opposite of the first, so hearing it would add a second result
      // and more events.
      done(!c.rewarded);
    }
    EXPECT_EQ(results, std::vector<std::string>{c.result});
    EXPECT_EQ(app->Names(), c.events);
    const auto& click = app->events.front();
    EXPECT_EQ(click.Keys(), (Keys{"ABT", "ad_type", "ad_position", "play_lev"}));
    EXPECT_EQ(click.Text("ad_type"), "rv");
    EXPECT_EQ(click.Text("ad_position"), "Revive");
    const auto& end = app->events.back();
    EXPECT_EQ(end.Keys(), (Keys{"ABT", "ad_type", "ad_position", "play_lev", "result"}));
    EXPECT_EQ(end.Text("result"), c.endResult);
    // The caller hears the result before the end event goes out.
    EXPECT_LT(eventsAtAnswer, app->events.size());
  }
}

}  // namespace
