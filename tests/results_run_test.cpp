// Whole headless runs of the level's result popups, the lives popup and the
// tool shop in the puzzle scene. Most scripts open the popup by name
// (open-popup) where the level would, to reach it without playing first.
#include <signal.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/pixels.h"
#include "tests/scripted_run.h"

namespace {

using tests::CountNear;
using tests::Rgb;

// Colours of the popups' placeholder art.
constexpr Rgb kInk{0x4e, 0x34, 0x2e}, kWhite{0xff, 0xff, 0xff}, kOrange{0xef, 0x6c, 0x00},
    kYellow{0xfd, 0xd8, 0x35}, kGreen{0x43, 0xa0, 0x47}, kPointer{0xff, 0xeb, 0x3b},
    kTimer{0xff, 0xeb, 0x3b}, kBar{0xf5, 0xf5, 0xf5};

class ResultsRun : public tests::ScriptedRun {
 protected:
  // The level's puzzle opened directly, on the English channel.
  tests::GameResult RunLevel(int level) {
    return Run("--app-tag en_gp --start-scene GameScene --level " + std::to_string(level));
  }
  static std::string Later(int seconds) { return std::to_string(std::time(nullptr) + seconds); }

  // Starts the run in the background; its process id.
  int StartInBackground(const std::string& args) {
    const std::string command = "cd '" + dir_.path().string() + "' && (env GAME_ASSETS='" +
                                TEST_ASSETS_DIR + "' SDL_AUDIODRIVER=dummy '" + TILETOWN_EXE +
                                "' --headless --data-dir data --script script.txt " + args +
                                " > run-output.txt 2>&1 & echo $! > pid.txt)";
    if (std::system(command.c_str()) != 0) return -1;
    return std::atoi(Read("pid.txt").c_str());
  }
  // The save data on disk, as soon as it holds key = value (null when it
  // does not within a minute).
  nlohmann::json SavedPrefsOnceItHolds(const std::string& key, int value) {
    using namespace std::chrono_literals;
    for (auto end = std::chrono::steady_clock::now() + 60s; std::chrono::steady_clock::now() < end;
         std::this_thread::sleep_for(5ms)) {
      auto prefs = SavedPrefs();
      if (prefs.is_object() && prefs.contains(key) && prefs[key] == value) return prefs;
    }
    return nullptr;
  }
};

TEST_F(ResultsRun, AWonLevelPaysAdvancesReportsAndGoesHome) {
  // Level 5 pays 45 gold and 10 crystals; the start stocks are 200 and 50.
  Script(
      "wait 0.5\n"
      "open-popup UIWin\n"
      "wait 0.5\n"
      "tap ButtonClose\n"
      "tap ButtonReturn\n"
      "expect-event zq_end_lev play_lev=5 result=success behavior=back "
      "multipleDrill=1 levelEndMoney=45 levelEndDrill=10 failTimes=0\n"
      "expect-pref GoldNumberv1 245\n"
      "expect-pref CrystalNumberv1 60\n"
      "expect-pref Levelv1 6\n"
      "expect-pref ShowLevelv1 6\n"
      "wait 3\n"
      "screenshot win.png\n"
      "wait 4\n"
      "expect-scene StoreScene\n"
      "quit\n");
  auto run = RunLevel(5);
  ASSERT_EQ(run.code, 0) << run.output;
  auto prefs = SavedPrefs();
  EXPECT_EQ(prefs["GoldNumberv1"], 245);
  EXPECT_EQ(prefs["Guidev1"], "Guide_PlayGame");
  auto shot = Shot("win.png");
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->width, 720);
}

TEST_F(ResultsRun, AVideoMultipliesTheCrystalsByThePointersZone) {
  // Level 5 pays 45 gold and 10 crystals; WinRate 5,3,2 (centre, middle, outer).
  Script(
      "wait 0.5\n"
      "open-popup UIWin\n"
      "wait 0.7\n"
      "tap ButtonAd\n"
      "wait 1\n"
      "tap ButtonReturn\n"
      "wait 1\n"
      "quit\n");
  auto run =
      Run("--app-tag en_gp --ads available --start-scene GameScene --level 5 "
          "--events events.txt");
  ASSERT_EQ(run.code, 0) << run.output;
  auto ends = Events("analytics", "zq_end_lev");
  ASSERT_EQ(ends.size(), 1u);
  const nlohmann::json end = ends[0]["params"];
  ASSERT_TRUE(end.is_object());
  const float factor = end["multipleDrill"].get<float>();
  EXPECT_TRUE(factor == 5 || factor == 3 || factor == 2) << factor;
  const int crystals = static_cast<int>(factor * 10);
  EXPECT_EQ(end["levelEndDrill"], crystals);
  EXPECT_EQ(end["levelEndMoney"], 45);
  auto prefs = SavedPrefs();
  EXPECT_EQ(prefs["CrystalNumberv1"], 50 + crystals);
  EXPECT_EQ(prefs["GoldNumberv1"], 245);
  EXPECT_EQ(prefs["Levelv1"], 6);
}

TEST_F(ResultsRun, LevelOnePlayedToTheEndIsPaidAndAdvanced) {
  // Level 1 pays 33 gold. The level is played by the solver's taps.
  Script(
      "wait 0.5\n"
      "autoplay\n"
      "wait 1\n"
      "open-popup UIWin\n"
      "wait 0.5\n"
      "tap ButtonReturn\n"
      "expect-event zq_end_lev play_lev=1 result=success behavior=back levelEndMoney=33 "
      "levelEndDrill=0 failTimes=0\n"
      "expect-pref GoldNumberv1 233\n"
      "expect-pref CrystalNumberv1 50\n"
      "expect-pref Levelv1 2\n"
      "expect-pref ShowLevelv1 2\n"
      "wait 7\n"
      "expect-scene StoreScene\n"
      "quit\n");
  auto run = RunLevel(1);
  ASSERT_EQ(run.code, 0) << run.output;
  EXPECT_NE(run.output.find("autoplay: won"), std::string::npos) << run.output;
}

TEST_F(ResultsRun, LevelOneWonWithTheVideosFactorIsSavedAsComputed) {
  // Level 1 paying 33 gold and 5 crystals (WinRate 5,3,2: centre, middle,
  // outer), played to its end by the solver; the win popup is the level's own.
  std::string levels = tests::TableText("LevelTemplate");
  const auto at = levels.find("%^%1_33%^%");
  ASSERT_NE(at, std::string::npos);
  levels.replace(at, 10, "%^%1_33,2_5%^%");
  tests::AssetsWithTable(dir_.path(), "LevelTemplate", levels);
  Script(
      "wait 0.5\n"
      "autoplay\n"
      "wait 1.2\n"
      "expect-active Double/mult\n"
      "wait 0.4\n"
      "tap ButtonAd\n"
      "wait 1\n"
      "tap ButtonReturn\n"
      "expect-event zq_end_lev play_lev=1 result=success behavior=back levelEndMoney=33 "
      "failTimes=0\n"
      "expect-pref Levelv1 2\n"
      "expect-pref ShowLevelv1 2\n"
      "expect-pref LifeCountv1 5\n"
      "wait 7\n"
      "expect-scene StoreScene\n"
      "quit\n");
  auto run =
      Run("--app-tag en_gp --ads available --seed 7 --assets-dir assets "
          "--start-scene GameScene --level 1 --events events.txt");
  ASSERT_EQ(run.code, 0) << run.output;
  EXPECT_NE(run.output.find("autoplay: won"), std::string::npos) << run.output;
  EXPECT_EQ(Events("native", "ShowIncentivizedAdForTag").size(), 1u);
  auto ends = Events("analytics", "zq_end_lev");
  ASSERT_EQ(ends.size(), 1u);
  const nlohmann::json end = ends[0]["params"];
  ASSERT_TRUE(end.is_object());
  const float factor = end["multipleDrill"].get<float>();
  EXPECT_TRUE(factor == 5 || factor == 3 || factor == 2) << factor;
  const int crystals = static_cast<int>(std::trunc(factor * 5));
  EXPECT_EQ(end["levelEndDrill"], crystals);
  EXPECT_FALSE(end.contains("lifeNub"));
  auto prefs = SavedPrefs();
  EXPECT_EQ(prefs["GoldNumberv1"], 200 + 33);
  EXPECT_EQ(prefs["CrystalNumberv1"], 50 + crystals);
  EXPECT_EQ(prefs["Levelv1"], 2);
  EXPECT_EQ(prefs["ShowLevelv1"], 2);
  EXPECT_EQ(prefs["LifeCountv1"], 5);
}

TEST_F(ResultsRun, GivingUpFromThePauseGoesHomeWhereTheLivesAreRefilled) {
  // Past the first-time guides (the fixture's default), with lives to refill
  // and the crystals to pay. Level 5 is past the free starts: it takes a life
  // as it opens, and giving up keeps it taken. The refill bought at home is
  // on disk before the run is killed, right after the press.
  Prefs({{"LifeCountv1", 3}, {"LifeTimev1", Later(2 * 1800 - 60)}, {"CrystalNumberv1", 100}});
  Script(
      "wait 0.5\n"
      "expect-pref LifeCountv1 2\n"
      "open-popup UILoseLife\n"
      "wait 0.5\n"
      "tap ButtonGiveUp\n"
      "expect-event zq_end_lev play_lev=5 result=incomplete behavior= failTimes=0 lifeNub=2\n"
      "wait 3\n"
      "expect-scene StoreScene\n"
      "expect-pref LifeCountv1 2\n"
      "expect-pref Levelv1 5\n"
      "wait 1\n"
      "tap PlayerResHeart\n"
      "wait 1\n"
      "expect-active UILife\n"
      "tap ButtonBuy\n"
      "frames 1\n"
      "expect-pref LifeCountv1 5\n"
      "expect-pref CrystalNumberv1 40\n"
      // The run is killed from outside while it waits here.
      "wait 100000\n"
      "quit\n");
  const int pid = StartInBackground("--start-scene GameScene --level 5 --events events.txt");
  ASSERT_GT(pid, 0);
  // The first save that holds the charge holds the refill too.
  auto charged = SavedPrefsOnceItHolds("CrystalNumberv1", 40);
  kill(pid, SIGKILL);
  ASSERT_TRUE(charged.is_object()) << Read("run-output.txt");
  EXPECT_EQ(charged["LifeCountv1"], 5);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));

  // The next start finds the lives full and the crystals paid.
  Script(
      "wait 0.5\n"
      "expect-pref LifeCountv1 5\n"
      "expect-pref CrystalNumberv1 40\n"
      "quit\n");
  auto next = Run("--start-scene StoreScene");
  ASSERT_EQ(next.code, 0) << next.output;
  // Both events, in this order, in the frame of the tap.
  std::vector<std::string> names;
  for (const auto& e : Events("analytics")) names.push_back(e["name"]);
  auto end = std::find(names.begin(), names.end(), "zq_end_lev");
  ASSERT_NE(end, names.end());
  ASSERT_NE(end + 1, names.end());
  EXPECT_EQ(*(end + 1), "zq_lev_backhome");
}

TEST_F(ResultsRun, ACrystalRefillIsSavedAtThePress) {
  Prefs({{"LifeCountv1", 2}, {"LifeTimev1", Later(3 * 1800 - 60)}, {"CrystalNumberv1", 100}});
  Script(
      "wait 0.5\n"
      "open-popup UILife 0\n"
      "wait 0.5\n"
      "screenshot life.png\n"
      "tap ButtonBuy\n"
      "frames 1\n"
      "expect-pref CrystalNumberv1 40\n"
      "expect-pref LifeCountv1 5\n"
      "expect-event zq_life_open getin_type=0 behavior=drillLife\n"
      "quit\n");
  auto run = RunLevel(1);
  ASSERT_EQ(run.code, 0) << run.output;
  auto prefs = SavedPrefs();  // as written one frame after the press
  EXPECT_EQ(prefs["CrystalNumberv1"], 40);
  EXPECT_EQ(prefs["LifeCountv1"], 5);
  auto shot = Shot("life.png");
  ASSERT_TRUE(shot);
  ASSERT_EQ(shot->width, 720);
  // The popup's light frame over the darkened level (below the timer line).
  auto at = [&](int x, int y) { return &shot->rgba[(static_cast<size_t>(y) * 720 + x) * 4]; };
  EXPECT_GT(at(360, 690)[0], 230);
  EXPECT_LT(at(20, 1230)[0], 120);
}

TEST_F(ResultsRun, TheWinPopupAndTheToolShopAreDrawnReadably) {
  Script(
      "wait 2.5\n"
      "open-popup UIBuyTool 4\n"
      "wait 0.8\n"
      "screenshot shop.png\n"
      "tap UIBuyTool/Frame/ButtonClose\n"
      "wait 0.8\n"
      "open-popup UIWin\n"
      "wait 0.8\n"
      "screenshot win.png\n"
      "tap ButtonClose\n"
      "wait 0.3\n"
      "tap ButtonReturn\n"
      "wait 2.8\n"
      "screenshot paid.png\n"
      "quit\n");
  auto run = RunLevel(5);
  ASSERT_EQ(run.code, 0) << run.output;

  // The five zones in their colours, each with its dark factor label, the
  // pointer above them, the reward's counts and the preview on the video.
  auto win = Shot("win.png");
  ASSERT_TRUE(win);
  struct Zone {
    int x0, x1;
    Rgb colour;
  };
  for (Zone z : {Zone{100, 230, kOrange}, Zone{235, 310, kYellow}, Zone{316, 404, kGreen},
                 Zone{410, 485, kYellow}, Zone{490, 620, kOrange}}) {
    SCOPED_TRACE(z.x0);
    EXPECT_GT(CountNear(*win, z.x0, 643, z.x1, 703, z.colour, 30), 2000);
    EXPECT_GT(CountNear(*win, z.x0, 643, z.x1, 703, kInk, 40), 50);
  }
  EXPECT_GT(CountNear(*win, 90, 592, 630, 640, kPointer, 30), 250);
  EXPECT_GT(CountNear(*win, 230, 520, 570, 578, kInk, 40), 300);
  EXPECT_GT(CountNear(*win, 320, 780, 420, 830, kWhite, 30), 150);

  // After the payout the popup's bar shows both counters with their numbers,
  // over the level's own counters (the level's number below stays free).
  auto paid = Shot("paid.png");
  ASSERT_TRUE(paid);
  EXPECT_GT(CountNear(*paid, 310, 25, 450, 72, kBar, 20), 2000);
  EXPECT_GT(CountNear(*paid, 350, 30, 410, 70, kInk, 40), 120);
  EXPECT_GT(CountNear(*paid, 580, 30, 660, 70, kInk, 40), 100);
  EXPECT_LT(CountNear(*paid, 230, 90, 490, 140, kBar, 20), 100);

  // Each slot of the shop: its description and the count on its button.
  auto shop = Shot("shop.png");
  ASSERT_TRUE(shop);
  for (int y : {427, 605, 783}) {
    SCOPED_TRACE(y);
    EXPECT_GT(CountNear(*shop, 300, y - 20, 460, y + 20, kInk, 40), 150);
    EXPECT_GT(CountNear(*shop, 440, y + 45, 560, y + 85, kWhite, 30), 70);
  }
}

TEST_F(ResultsRun, EachViewOfTheLivesPopupIsDrawnReadably) {
  // Level 1 takes no life, level 5 takes one.
  struct Case {
    const char* view;
    int level;
    nlohmann::json prefs;
    bool timer, play;
  };
  const Case cases[] = {
      {"full", 1, nlohmann::json::object(), false, true},
      {"countdown", 5, nlohmann::json::object(), true, false},
      {"unlimited", 5, {{"UnLimitLifeTimev1", Later(5000)}}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.view);
    Prefs(c.prefs);
    Script(
        "wait 2.5\n"
        "open-popup UILife 1\n"
        "wait 0.8\n"
        "screenshot life.png\n"
        "quit\n");
    auto run = RunLevel(c.level);
    ASSERT_EQ(run.code, 0) << run.output;
    auto shot = Shot("life.png");
    ASSERT_TRUE(shot);
    // The count in the heart, the timer's yellow digits on their dark strip,
    // and Play or the two refill buttons with their white captions.
    EXPECT_GT(CountNear(*shot, 330, 440, 390, 500, kWhite, 12), 120);
    const int timer = CountNear(*shot, 300, 565, 540, 655, kTimer, 40);
    if (c.timer) {
      EXPECT_GT(timer, 200);
    } else {
      EXPECT_EQ(timer, 0);
    }
    const int play = CountNear(*shot, 325, 765, 395, 810, kWhite, 12);    // "la" of Play
    const int refill = CountNear(*shot, 150, 745, 215, 780, kWhite, 12);  // "Ref" of Refill
    if (c.play) {
      EXPECT_GT(play, 150);
      EXPECT_LT(refill, 10);
    } else {
      EXPECT_GT(refill, 40);
      EXPECT_LT(play, 10);
    }
  }
}

TEST_F(ResultsRun, AnUndoPackIsBoughtAndTheToolUsed) {
  Prefs({{"UndoToolv1", 0}});
  Script(
      "wait 0.5\n"
      "open-popup UIBuyTool 4\n"
      "wait 0.5\n"
      "screenshot shop.png\n"
      "tap Item1/Button\n"
      "wait 0.5\n"
      "expect-event zq_toolstore_buy iapId=Undo01 state=1\n"
      "expect-pref UndoToolv1 3\n"
      "expect-pref TBGv1 Undo01\n"
      "wait 1.5\n"
      "tap Layer0/3_7/ItemIcon\n"
      "wait 0.5\n"
      "tap Undo\n"
      "wait 0.5\n"
      "expect-pref UndoToolv1 2\n"
      "quit\n");
  auto run = RunLevel(1);
  ASSERT_EQ(run.code, 0) << run.output;
  auto shot = Shot("shop.png");
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->width, 720);
}

}  // namespace
