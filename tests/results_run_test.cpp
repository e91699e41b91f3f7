// Whole headless runs of the level's result popups, the lives popup and the
// tool shop in the puzzle scene. Most scripts open the popup by name
// (open-popup) where the level would, to reach it without playing first.
#include <ctime>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/scripted_run.h"

namespace {

class ResultsRun : public tests::ScriptedRun {
 protected:
  // The level's puzzle opened directly, on the English channel.
  tests::GameResult RunLevel(int level) {
    return Run("--app-tag en_gp --start-scene GameScene --level " + std::to_string(level));
  }
  static std::string Later(int seconds) { return std::to_string(std::time(nullptr) + seconds); }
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

TEST_F(ResultsRun, GivingUpFromThePauseGoesHomeWhereTheLivesAreRefilled) {
  // Past the first-time guides (the fixture's default), with lives to refill
  // and the crystals to pay. Level 5 is past the free starts: it takes a life as it opens, and
  // giving up keeps it taken.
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
      "open-popup UILife 0\n"
      "wait 1\n"
      "tap ButtonBuy\n"
      "frames 1\n"
      "expect-pref LifeCountv1 5\n"
      "expect-pref CrystalNumberv1 40\n"
      "quit\n");
  auto run = Run("--start-scene GameScene --level 5 --events events.txt");
  ASSERT_EQ(run.code, 0) << run.output;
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
