// GameManager's timers, analytics, level step, texts and home counters.
#include "core/services/game_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "core/app/testing/core_test_support.h"
#include "core/config/discount_shop_template.h"
#include "core/config/main_template.h"
#include "core/config/orchid_template.h"
#include "core/config/string_template.h"
#include "core/save/player_data.h"
#include "core/services/scene_links.h"
#include "host/game_object.h"
#include "host/log.h"
#include "host/testing/test_support.h"
#include "host/ui/text.h"

namespace {

using core_testing::RecordingApplication;
using Keys = std::vector<std::string>;

// Each test begins through Start, which drops the events recorded while the application came up. A
// test can therefore compare the complete list of event names with exactly what its own calls
// reported.
class GameManagerTest : public core_testing::CoreRun {
 protected:
  RecordingApplication* Start(const std::string& appTag = "en_gp") {
    auto* app = StartApp(appTag);
    app->events.clear();
    return app;
  }
};

using core_testing::FakeHome;

TEST_F(GameManagerTest, TimersRunOnTheNextTicksInScaledTime) {
  Start();
  auto& manager = GameManager::Instance();
  int zero = 0, half = 0;
  manager.DelayDoAction(
      0, [&] { ++zero; }, "delaydo");
  EXPECT_EQ(zero, 0);  // never at once
  engine().Step();
  EXPECT_EQ(zero, 1);

  engine().SetTimeScale(0.5f);
  manager.DelayDoAction(
      0.5f, [&] { ++half; }, "delaydo");
  engine().RunFor(0.9f);
  EXPECT_EQ(half, 0);  // 0.45 s of game time
  // Both runs together make 1.1 s, which at scale 0.5 is 0.55 s of game time and so past the 0.5 s
  // delay.
  engine().RunFor(0.2f);
  EXPECT_EQ(half, 1);
  engine().RunFor(2);
  EXPECT_EQ(zero + half, 2);  // each once
}

// One stop must remove both waiting "guide" timers, leave the "delaydo" timer alone, and not touch
// a "guide" timer started afterwards. The survivors have equal delays and run in the order they
// were started, hence 3 before 4.
TEST_F(GameManagerTest, StoppingANameLeavesOnlyTheNewTimer) {
  Start();
  auto& manager = GameManager::Instance();
  std::vector<int> ran;
  manager.DelayDoAction(
      1, [&] { ran.push_back(1); }, "guide");
  manager.DelayDoAction(
      1, [&] { ran.push_back(2); }, "guide");
  manager.DelayDoAction(
      1, [&] { ran.push_back(3); }, "delaydo");
  manager.StopDoAction("guide");
  manager.DelayDoAction(
      1, [&] { ran.push_back(4); }, "guide");
  engine().RunFor(1.1f);
  EXPECT_EQ(ran, (std::vector<int>{3, 4}));
}

TEST_F(GameManagerTest, TimersOutliveTheirSceneButNotTheirOwner) {
  Start();
  auto& manager = GameManager::Instance();
  auto* owner = host::GameObject::Create("Popup");
  int owned = 0, plain = 0;
  // The owner argument ties this timer to the popup: once the popup is destroyed its action must
  // not run, since it could reach into a dead object. The timer below names no owner and has to
  // survive the scene change.
  manager.DelayDoAction(
      1, owner, [&] { ++owned; }, "delaydo");
  manager.DelayDoAction(
      1, [&] { ++plain; }, "delaydo");
  EnterScene("GameScene");  // the popup goes with its scene
  engine().RunFor(1.2f);
  EXPECT_EQ(owned, 0);
  EXPECT_EQ(plain, 1);
}

TEST_F(GameManagerTest, CoinEventsOfTheSaveDataGoThroughTheFacade) {
  auto* app = Start();
  auto& data = PlayerData::Instance();
  const int gold = data.GetGoldNumber();
  data.AddGold(10, "task_gift", false);
  data.AddGold(5, "", false);  // no path: no event
  data.CostCrystal(1, "");     // a cost always reports
  ASSERT_EQ(app->Names(), (Keys{"zq_get_coins", "zq_cost_coins"}));
  // Keys() is compared as an ordered list, so this fixes the order of the parameters as well as
  // their names.
  const auto& got = app->events[0];
  EXPECT_EQ(got.Keys(), (Keys{"ABT", "coin_type", "coin_num", "method", "coin_left"}));
  EXPECT_EQ(got.Text("ABT"), ABTestManager::abtValue());
  EXPECT_EQ(got.Text("coin_type"), "money");
  EXPECT_EQ(got.Text("coin_num"), "10");
  EXPECT_EQ(got.Text("method"), "task_gift");
  // The balance was taken when the first gain was reported, so it is gold + 10 although another 5
  // was added before this check.
  EXPECT_EQ(got.Text("coin_left"), std::to_string(gold + 10));
  EXPECT_EQ(app->events[1].Text("coin_type"), "drill");
  EXPECT_EQ(app->events[1].Text("method"), "");

  app->events.clear();
  auto& manager = GameManager::Instance();
  // These calls only report and change no balance. The first has an empty path and is dropped, so
  // three calls leave two events, and coin_left equals what the save data holds now.
  manager.TrackEventGetRes(EnumItemID::Drill, 3, "");
  manager.TrackEventCostRes(EnumItemID::Money, 7, "");
  manager.TrackEventGetRes(EnumItemID::Drill, 3, "wheel");
  ASSERT_EQ(app->Names(), (Keys{"zq_cost_coins", "zq_get_coins"}));
  EXPECT_EQ(app->events[0].Text("coin_left"), std::to_string(data.GetGoldNumber()));
  EXPECT_EQ(app->events[1].Text("coin_left"), std::to_string(data.GetCrystalNumber()));
}

TEST_F(GameManagerTest, LevelAndTaskEvents) {
  auto* app = Start();
  auto& manager = GameManager::Instance();
  auto& data = PlayerData::Instance();
  manager.TrackEvent3TilesGameIn("home");
  data.SetLevel(7);  // a special level
  manager.TrackEvent3TilesGameIn("next");
  ASSERT_EQ(app->Names(), (Keys{"zq_start_lev", "zq_start_lev"}));
  EXPECT_EQ(app->events[0].Keys(), (Keys{"ABT", "gtin_type", "tiles_type", "play_lev", "lifeNub"}));
  EXPECT_EQ(app->events[0].Text("gtin_type"), "home");
  EXPECT_EQ(app->events[0].Text("tiles_type"), "normal");
  EXPECT_EQ(app->events[0].Text("lifeNub"), std::to_string(data.GetLifeCount()));
  EXPECT_EQ(app->events[1].Text("tiles_type"), "special");

  app->events.clear();
  // A fixed clock makes the durations exact: only Advance moves it.
  engine().clock().SetFixed(1'700'000'000);
  manager.TrackEnentTaskEnd("incomplete", "T0", "");  // no start in this run
  manager.TrackEventTaskStart("T1");
  engine().clock().Advance(42);
  manager.TrackEnentTaskEnd("success", "T1", "D1");
  ASSERT_EQ(app->Names(), (Keys{"zq_end_task", "zq_start_task", "zq_end_task"}));
  // With no task started, the start time is still 0, so the duration is the whole clock value. It
  // fits the 32-bit parameter, whose limit is 2147483647.
  EXPECT_EQ(app->events[0].Text("duration"), "1700000000");
  EXPECT_EQ(app->events[1].Keys(), (Keys{"ABT", "play_task", "play_lev"}));
  // The start event puts a space behind the task id, while the end event puts it behind the item
  // id and leaves the task id bare. The expected strings keep both forms as they are sent.
  EXPECT_EQ(app->events[1].Text("play_task"), "T1 ");
  EXPECT_EQ(app->events[2].Keys(), (Keys{"ABT", "play_task", "result", "item_id", "duration"}));
  EXPECT_EQ(app->events[2].Text("play_task"), "T1");
  EXPECT_EQ(app->events[2].Text("item_id"), "D1 ");
  EXPECT_EQ(app->events[2].Text("duration"), "42");
}

// The level selects the table row and may jump, while the shown level rises by one per win. Going
// from 15 to 101 therefore still adds just 1 to the shown level.
TEST_F(GameManagerTest, SaveGameFollowsTheJumpLevel) {
  Start();
  auto& manager = GameManager::Instance();
  auto& data = PlayerData::Instance();
  data.SetLevel(3);
  const int shown = data.GetShowLevel();
  manager.SaveGame();
  EXPECT_EQ(data.GetLevel(), 4);
  EXPECT_EQ(data.GetShowLevel(), shown + 1);
  EXPECT_TRUE(data.HasFinishGuide(EnumGuidePoint::Guide_PlayGame));
  data.SetLevel(15);  // its row jumps to 101
  manager.SaveGame();
  EXPECT_EQ(data.GetLevel(), 101);
  EXPECT_EQ(data.GetShowLevel(), shown + 2);
}

TEST_F(GameManagerTest, InitFillsTheTileKindsAndNeverSubscribesTwice) {
  auto* app = Start();
  auto& manager = GameManager::Instance();
  const int kinds = manager.GetMainTemplate()->OrchidPara->TileTypeCount;
  ASSERT_GT(kinds, 0);
  ASSERT_EQ(manager.TileTypeList.size(), static_cast<std::size_t>(kinds));
  EXPECT_EQ(manager.TileTypeList.front(), 1);
  EXPECT_EQ(manager.TileTypeList.back(), kinds);
  EXPECT_EQ(manager.GetTileTotalCount(), kinds);
  // The list was already filled before this call, so this is a repeated Init. One raised click
  // must still give one event; a second subscription would give two.
  manager.Init();
  app->events.clear();
  app->onADWasClicked.Raise();
  EXPECT_EQ(app->Names(), Keys{"zq_ad_click"});
}

TEST_F(GameManagerTest, TextsAndValues) {
  Start();
  auto& manager = GameManager::Instance();
  EXPECT_EQ(GameManager::GetText("@2013"), StringTemplate::Tem("@2013")->text);
  {
    host::LogCapture log;
    EXPECT_EQ(GameManager::GetText("@99999"), "@99999");  // the key itself, logged
    EXPECT_TRUE(log.ContainsError("@99999"));
  }
  const std::string full = StringTemplate::Tem("@3019")->text;
  auto& data = PlayerData::Instance();
  ASSERT_TRUE(data.IsMaxLifeCount());
  // With full lives and no unlimited time the value is ignored, so 65 gives the text and not
  // "1:05". The next line shows that the unlimited flag alone is not enough either: the value must
  // be above 0.
  EXPECT_EQ(manager.GetShowTime(65, false), full);
  EXPECT_EQ(manager.GetShowTime(0, true), full);
  EXPECT_EQ(manager.GetShowTime(125, true), "2:05");  // unlimited lives count even when full
  data.SetLifeTime(false);                            // one life missing
  EXPECT_EQ(manager.GetShowTime(65, false), "1:05");
  // The seconds part stays behind in the manager after the call, with its leading zero.
  EXPECT_EQ(manager.afterValue, "05");
  EXPECT_EQ(manager.GetShowTime(600, false), "10:00");

  for (auto [language, expected] : {std::pair{"ChineseTraditional", "cn"},
                                    {"Chinese", "cn"},
                                    {"Japanese", "en"},
                                    {"English", "en"}}) {
    ConfigManager::SetSystemLanguage(language);
    EXPECT_EQ(manager.GetSystemLanguage(), expected) << language;
  }
  // True means the guide step is still to be done, so saving the step turns the answer to false.
  EXPECT_TRUE(manager.CheckHasGuide(EnumGuidePoint::Guide_SecondTask));
  manager.SaveGuide(EnumGuidePoint::Guide_SecondTask);
  EXPECT_FALSE(manager.CheckHasGuide(EnumGuidePoint::Guide_SecondTask));
}

TEST_F(GameManagerTest, SaleBundlePriceBeforeTheDiscount) {
  // The game's tables with a product table of the test's own.
  host::testing::TempAssets assets;
  std::filesystem::copy(std::filesystem::path(GAME_ASSETS_DIR) / "Config",
                        assets.path() / "Config");
  ConfigManager::Reset();
  engine().prefs().SetString("app_tag", "cn_oppo");
  struct Case {
    const char* price;
    float discount;
    // Expected price before the discount; empty where none may be shown.
    const char* before;
  };
  // The expected value is the price divided by the factor, rounded to the decimals the price has:
  // 4.99 / 0.3 = 16.633 becomes "16,63". In "$1e400" the number ends at the "e", so 1 / 0.5 gives
  // 2 and "e400" is kept as trailing text.
  const Case cases[] = {
      {"HK$12", 0.3f, "HK$40"},
      {"$1.99", 0.5f, "$3.98"},
      {"0.4 EUR", 0.5f, "0.8 EUR"},
      // The store's own format: its decimal and group marks, only the first number.
      {"4,99 €", 0.3f, "16,63 €"},
      {"$1,299.00", 0.3f, "$4,330.00"},
      {"$1.99", 0.3f, "$6.63"},
      {"1.299,00 €", 0.5f, "2.598,00 €"},
      {"1 € (1 pack)", 0.5f, "2 € (1 pack)"},
      {"$5", 1.0f, "$5"},
      {"$5", 1.5f, ""},    // a factor above 1 is no discount
      {"free", 0.5f, ""},  // no number: no price before
      {"$5", 0.0f, ""},
      // These threw std::length_error: a negative factor, and a price too long.
      {"$5", -0.5f, ""},
      {"$1.25", -2.0f, ""},
      {"$99999999999999999999999", 0.5f, ""},
      {"$1e400", 0.5f, "$2e400"},
  };
  std::vector<Case> all(std::begin(cases), std::end(cases));
  const std::string longDigits(200000, '7');  // a pattern matcher ran out of stack on these
  // The case holds only a pointer into longDigits, so that string has to outlive the loop and stay
  // unchanged.
  all.push_back({longDigits.c_str(), 0.5f, ""});
  for (const auto& c : all) {
    // Cut to 40 characters so that a failure does not print the price of 200000 digits.
    SCOPED_TRACE(std::string(c.price).substr(0, 40));
    // The table must be written before the application object of this pass is created, because
    // that object reads it.
    assets.Write("Iap/cn_oppo.json",
                 std::string(R"({"com.tiletown.sale": {"price": ")") + c.price + R"("}})");
    // A new application object reads the product table anew.
    platform_testing::StartFacade<RecordingApplication>();
    // Under this app tag the manager takes the id of the first product in the table, so the row
    // needs no product id, only its factor.
    DiscountShopTemplate row;
    row.Dicount = c.discount;
    // Both strings start out non-empty to prove that the call clears them, also in the cases that
    // end without a price before the discount.
    std::string price = "x", before = "x";
    GameManager::Instance().GetDicountIapPrice(row, price, before);
    // The store's price comes back unchanged even when no earlier price can be worked out from it.
    EXPECT_EQ(price, c.price);
    EXPECT_EQ(before, c.before);
  }
}

TEST_F(GameManagerTest, ShuffleKeepsTheElements) {
  std::vector<int> empty, one{7};
  EXPECT_TRUE(GameManager::Shuffle(empty).empty());
  EXPECT_EQ(GameManager::Shuffle(one), std::vector<int>{7});
  int swapped = 0;
  // A fair shuffle swaps two elements half the time, about 500 of 1000 with a standard deviation
  // near 16. The limits of 400 and 600 lie more than six deviations away, so chance practically
  // cannot fail the test.
  for (int i = 0; i < 1000; ++i) {
    std::vector<int> two{1, 2};
    if (GameManager::Shuffle(two).front() == 2) ++swapped;
  }
  EXPECT_GT(swapped, 400);
  EXPECT_LT(swapped, 600);
  std::vector<int> many{1, 2, 3, 4, 5, 6, 7};
  GameManager::Shuffle(many);
  // A multiset ignores the order but not the counts, so a lost or doubled element shows.
  EXPECT_EQ(std::multiset<int>(many.begin(), many.end()),
            (std::multiset<int>{1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(GameManagerTest, HomeCountersOnlyWhileTheHomeSceneRuns) {
  auto* app = Start();
  auto& manager = GameManager::Instance();
  auto& data = PlayerData::Instance();
  EnterScene("StoreScene");
  auto* home = host::GameObject::Create("StoreScene")->AddComponent<FakeHome>();
  manager.UpgradeResItem(0.5f);
  manager.UpdateResItem(true, 1);
  manager.UpdateResItem(false, 0);
  data.AddGold(10, "", true);  // the save data asks for a redraw
  data.CostCrystal(1, "");
  // The first three entries come from the direct calls. The last two arrive through the save
  // data's hooks, where a gold change redraws both counters and a crystal change only the crystal
  // one.
  EXPECT_EQ(home->calls, (Keys{"both 0.500000", "crystal 1.000000", "gold 0.000000",
                               "both 1.000000", "crystal 1.000000"}));

  // A task recorded finished ends the running task and reports it.
  home->calls.clear();
  app->events.clear();
  PlayerData::GetHooks().TaskFinished("T1", "D1");
  // The empty id tells the home scene that no task is running.
  EXPECT_EQ(home->calls, Keys{"task ''"});
  ASSERT_EQ(app->Names(), Keys{"zq_end_task"});
  EXPECT_EQ(app->events[0].Text("result"), "success");

  // The shown gold counts down over 1 s; nothing is spent.
  const int gold = data.GetGoldNumber();
  manager.CostGoldForShow(100);
  engine().RunFor(0.5f);
  // Half way through the count the text must have left its start value without having reached the
  // target.
  int shown = std::stoi(home->money->text());
  EXPECT_LT(shown, 500);
  EXPECT_GT(shown, gold - 100);
  engine().RunFor(0.6f);
  EXPECT_EQ(home->money->text(), std::to_string(gold - 100));
  EXPECT_EQ(data.GetGoldNumber(), gold);

  // In another scene the same calls do nothing.
  home->calls.clear();
  EnterScene("GameScene");
  manager.UpgradeResItem(1);
  manager.CostGoldForShow(5);
  EXPECT_EQ(SceneLinks::Home(), nullptr);
}

// The preference store reports each failed save attempt; the player sees a
// toast when saving starts failing, not one per attempt.
TEST_F(GameManagerTest, AFailingSaveIsShownToThePlayerOnce) {
  Start();
  auto& manager = GameManager::Instance();
  manager.Init();
  ASSERT_TRUE(engine().prefs().onSaveFailure);
  // The handler is copied so the test can play the preference store and report failures without a
  // disk that really fails.
  auto report = engine().prefs().onSaveFailure;
  // This failure has nowhere to be shown. It must not count as shown, or the reports after the
  // home scene appears would stay silent.
  report("cannot create prefs.json.tmp: No space left on device");  // no scene layer yet
  EnterScene("StoreScene");
  auto* home = host::GameObject::Create("StoreScene")->AddComponent<FakeHome>();
  // Counts the toasts now hanging under the home object, not all that were ever created.
  auto toasts = [&] {
    int n = 0;
    for (auto& child : home->gameObject()->children())
      if (child->name() == "Tips") ++n;
    return n;
  };
  report("cannot create prefs.json.tmp: No space left on device");
  report("cannot create prefs.json.tmp: No space left on device");
  EXPECT_EQ(toasts(), 1);
  auto* text = home->gameObject()->Find("Tips")->GetComponentInChildren<host::ui::Text>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(), GameManager::GetText("@4006"));
  // GetText hands back the key when the table has no row, so the check above would pass even with
  // the text missing; this one rules that out.
  EXPECT_NE(text->text(), "@4006");
  engine().RunFor(2);  // the toast goes
  // An empty message means the save worked. It ends the row of failures, so the next failure shows
  // a toast again; the old toast is gone by now, which makes the count 1 and not 2.
  report("");          // saved again
  report("cannot create prefs.json.tmp: No space left on device");
  EXPECT_EQ(toasts(), 1);
}

}  // namespace
