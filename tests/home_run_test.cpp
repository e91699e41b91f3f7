// Whole headless runs into the home scene: the start-up reaches it and draws
// the room, the doll, the counters and the buttons; the lives clock gives a
// life back when the wall clock moves on; the back key asks to quit.
#include <chrono>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/pixels.h"
#include "tests/scripted_run.h"

namespace {

using tests::Rgb;

// The start-up has reached the home scene.
constexpr const char* kAtHome =
    "wait 9\n"
    "expect-scene StoreScene\n";

// In level 1: won by the solver, its win popup (opened as the level's end
// would; without crystals it shows the way on at once) left towards home,
// which then shows the next level.
constexpr const char* kWinAndGoHome =
    "autoplay\n"
    "wait 1\n"
    "open-popup UIWin\n"
    "wait 0.5\n"
    "tap ButtonReturn\n"
    "wait 7\n"
    "expect-scene StoreScene\n"
    "expect-pref ShowLevelv1 2\n";

// The green play button, bottom right, and the heart of the resource bar.
bool PlayButtonDrawn(const host::image::Bitmap& shot) {
  return tests::CountNear(shot, 550, 1000, 720, 1170, Rgb{0x43, 0xa0, 0x47}, 30) > 5000;
}
bool HeartDrawn(const host::image::Bitmap& shot) {
  return tests::CountNear(shot, 0, 30, 80, 110, Rgb{0xef, 0x53, 0x50}, 30) > 500;
}

class HomeGameRun : public tests::ScriptedRun {
 protected:
  // A save past the first-time guides in which, with missing > 0, that many
  // lives are still to come back.
  void Save(int missingLives) {
    nlohmann::json prefs = nlohmann::json::object();
    if (missingLives > 0) {
      auto now = std::chrono::duration_cast<std::chrono::seconds>(
                     std::chrono::system_clock::now().time_since_epoch())
                     .count();
      prefs["LifeCountv1"] = 5 - missingLives;
      prefs["LifeTimev1"] = std::to_string(now + 1800LL * missingLives);
    }
    Prefs(prefs);
  }
};

TEST_F(HomeGameRun, TheStartUpReachesTheDrawnHome) {
  Save(0);
  Script(std::string(kAtHome) +
         "expect-active GameButton\n"
         "expect-active PlayerRes/PlayerResHeart/HeartNumber\n"
         "screenshot home.png\n");
  auto run = Run("--app-tag en_gp");
  ASSERT_EQ(run.code, 0) << run.output;
  auto shot = Shot("home.png");
  ASSERT_TRUE(shot);
  // Far from a blank canvas: little of the screen is the plain backdrop.
  int backdrop = tests::CountNear(*shot, 0, 0, 720, 1280, Rgb{0xd7, 0xcc, 0xc8}, 6);
  EXPECT_LT(backdrop, 720 * 1280 / 5);
  // The wallpaper, the floor, the doll's skin, the play button, the heart.
  EXPECT_GT(tests::CountNear(*shot, 0, 100, 720, 600, Rgb{0xff, 0xe0, 0xb2}, 16), 50000);
  EXPECT_GT(tests::CountNear(*shot, 0, 900, 720, 1190, Rgb{0xbc, 0xaa, 0xa4}, 16), 20000);
  EXPECT_GT(tests::CountNear(*shot, 380, 500, 620, 1050, Rgb{0xff, 0xcc, 0xbc}, 40), 2000);
  EXPECT_TRUE(PlayButtonDrawn(*shot));
  EXPECT_TRUE(HeartDrawn(*shot));
}

TEST_F(HomeGameRun, TheLivesClockGivesALifeBackWhenTimePasses) {
  Save(2);
  Script(std::string(kAtHome) +
         "expect-pref LifeCountv1 3\n"
         "clock +1800\n"
         "wait 1\n"
         "expect-pref LifeCountv1 4\n"
         "clock +1800\n"
         "wait 1\n"
         "expect-pref LifeCountv1 5\n");
  auto run = Run();
  ASSERT_EQ(run.code, 0) << run.output;
}

TEST_F(HomeGameRun, TheBackKeyAtHomeAsksToQuit) {
  Save(0);
  Script(std::string(kAtHome) +
         "key back\n"
         "expect-event QuitApp\n");
  auto run = Run();
  ASSERT_EQ(run.code, 0) << run.output;
}

TEST_F(HomeGameRun, TheHeartsOpenTheLivesPopupWithTheCountersAboveIt) {
  Save(0);
  Script(std::string(kAtHome) +
         "tap PlayerResHeart\n"
         "wait 1\n"
         "expect-active UILife\n"
         "screenshot life.png\n");
  auto run = Run();
  ASSERT_EQ(run.code, 0) << run.output;
  auto shot = Shot("life.png");
  ASSERT_TRUE(shot);
  // The heart of the resource bar is drawn bright above the popup's shade.
  EXPECT_TRUE(HeartDrawn(*shot));
}

TEST_F(HomeGameRun, AfterAWonLevelTheHomeShowsTheNewLevelAndGold) {
  Save(0);
  Script(std::string("wait 0.5\n") + kWinAndGoHome +
         "expect-active GameButton/LevelText\n"
         "screenshot back.png\n");
  auto run = Run("--app-tag en_gp --start-scene GameScene --level 1");
  ASSERT_EQ(run.code, 0) << run.output;
  EXPECT_GT(SavedPrefs().value("GoldNumberv1", 0), 200);
  auto shot = Shot("back.png");
  ASSERT_TRUE(shot);
  EXPECT_TRUE(PlayButtonDrawn(*shot));
}

TEST_F(HomeGameRun, PlayLeadsIntoTheLevelAndAWinLeadsBackHome) {
  Save(0);
  Script(std::string(kAtHome) +
         "tap GameButton\n"
         "wait 1\n"
         "expect-active UIGame\n"
         "screenshot pre-level.png\n"
         "tap ButtonPlay\n"
         "wait 4\n"
         "expect-scene GameScene\n"
         "expect-event zq_start_lev gtin_type=home play_lev=1\n" +
         kWinAndGoHome + "expect-active GameButton\n");
  auto run = Run();
  ASSERT_EQ(run.code, 0) << run.output;
  EXPECT_GT(SavedPrefs().value("GoldNumberv1", 0), 200);
}

}  // namespace
