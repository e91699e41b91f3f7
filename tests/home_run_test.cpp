// Whole headless runs into the home scene: the start-up reaches it and draws
// the room, the doll, the counters and the buttons; the lives clock gives a
// life back when the wall clock moves on; the back key asks to quit.
#include <chrono>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "host/image/image.h"
#include "host/testing/test_support.h"
#include "tests/game_run.h"
#include "tests/pixels.h"

namespace {

using tests::Rgb;
using tests::RunGame;

class HomeGameRun : public ::testing::Test {
 protected:
  void Script(const std::string& text) { std::ofstream(dir_.path() / "script.txt") << text; }
  // A save in which the first-time guides are done (no guide mask) and, with
  // missing > 0, that many lives are still to come back.
  void Save(int missingLives) {
    std::filesystem::create_directories(dir_.path() / "data");
    nlohmann::json prefs = {{"Guidev1", "Guide_MainTask,Guide_PlayGame,Guide_SecondTask"}};
    if (missingLives > 0) {
      auto now = std::chrono::duration_cast<std::chrono::seconds>(
                     std::chrono::system_clock::now().time_since_epoch())
                     .count();
      prefs["LifeCountv1"] = 5 - missingLives;
      prefs["LifeTimev1"] = std::to_string(now + 1800LL * missingLives);
    }
    std::ofstream(dir_.path() / "data" / "prefs.json") << prefs.dump();
  }
  host::testing::TempDir dir_;
};

TEST_F(HomeGameRun, TheStartUpReachesTheDrawnHome) {
  Save(0);
  Script(
      "wait 9\n"
      "expect-scene StoreScene\n"
      "expect-active GameButton\n"
      "expect-active PlayerRes/PlayerResHeart/HeartNumber\n"
      "screenshot home.png\n");
  auto run = RunGame(dir_.path(), "--headless --data-dir data --app-tag en_gp --script script.txt");
  ASSERT_EQ(run.code, 0) << run.output;
  std::string error;
  auto shot = host::image::DecodeFile(dir_.path() / "home.png", &error);
  ASSERT_TRUE(shot) << error;
  // Far from a blank canvas: little of the screen is the plain backdrop.
  int backdrop = tests::CountNear(*shot, 0, 0, 720, 1280, Rgb{0xd7, 0xcc, 0xc8}, 6);
  EXPECT_LT(backdrop, 720 * 1280 / 5);
  // The wallpaper, the floor, the doll's skin, the play button, the heart.
  EXPECT_GT(tests::CountNear(*shot, 0, 100, 720, 600, Rgb{0xff, 0xe0, 0xb2}, 16), 50000);
  EXPECT_GT(tests::CountNear(*shot, 0, 900, 720, 1190, Rgb{0xbc, 0xaa, 0xa4}, 16), 20000);
  EXPECT_GT(tests::CountNear(*shot, 380, 500, 620, 1050, Rgb{0xff, 0xcc, 0xbc}, 40), 2000);
  EXPECT_GT(tests::CountNear(*shot, 550, 1000, 720, 1170, Rgb{0x43, 0xa0, 0x47}, 30), 5000);
  EXPECT_GT(tests::CountNear(*shot, 0, 30, 80, 110, Rgb{0xef, 0x53, 0x50}, 30), 500);
}

TEST_F(HomeGameRun, TheLivesClockGivesALifeBackWhenTimePasses) {
  Save(2);
  Script(
      "wait 9\n"
      "expect-scene StoreScene\n"
      "expect-pref LifeCountv1 3\n"
      "clock +1800\n"
      "wait 1\n"
      "expect-pref LifeCountv1 4\n"
      "clock +1800\n"
      "wait 1\n"
      "expect-pref LifeCountv1 5\n");
  auto run = RunGame(dir_.path(), "--headless --data-dir data --script script.txt");
  ASSERT_EQ(run.code, 0) << run.output;
}

TEST_F(HomeGameRun, TheBackKeyAtHomeAsksToQuit) {
  Save(0);
  Script(
      "wait 9\n"
      "expect-scene StoreScene\n"
      "key back\n"
      "expect-event QuitApp\n");
  auto run = RunGame(dir_.path(), "--headless --data-dir data --script script.txt");
  ASSERT_EQ(run.code, 0) << run.output;
}

TEST_F(HomeGameRun, TheHeartsOpenTheLivesPopupWithTheCountersAboveIt) {
  Save(0);
  Script(
      "wait 9\n"
      "expect-scene StoreScene\n"
      "tap PlayerResHeart\n"
      "wait 1\n"
      "expect-active UILife\n"
      "screenshot life.png\n");
  auto run = RunGame(dir_.path(), "--headless --data-dir data --script script.txt");
  ASSERT_EQ(run.code, 0) << run.output;
  auto shot = host::image::DecodeFile(dir_.path() / "life.png");
  ASSERT_TRUE(shot);
  // The heart of the resource bar is drawn bright above the popup's shade.
  EXPECT_GT(tests::CountNear(*shot, 0, 30, 80, 110, Rgb{0xef, 0x53, 0x50}, 30), 500);
}

TEST_F(HomeGameRun, AfterAWonLevelTheHomeShowsTheNewLevelAndGold) {
  Save(0);
  // Level 1 won by the solver, its win popup closed towards home.
  Script(
      "wait 0.5\n"
      "autoplay\n"
      "wait 1\n"
      "open-popup UIWin\n"
      "wait 0.5\n"
      "tap ButtonReturn\n"
      "wait 7\n"
      "expect-scene StoreScene\n"
      "expect-pref ShowLevelv1 2\n"
      "expect-active GameButton/LevelText\n"
      "screenshot back.png\n");
  auto run = RunGame(dir_.path(),
                     "--headless --app-tag en_gp --data-dir data --start-scene "
                     "GameScene --level 1 --script script.txt");
  ASSERT_EQ(run.code, 0) << run.output;
  std::ifstream in(dir_.path() / "data" / "prefs.json");
  auto prefs = nlohmann::json::parse(in, nullptr, false);
  EXPECT_GT(prefs.value("GoldNumberv1", 0), 200);
  auto shot = host::image::DecodeFile(dir_.path() / "back.png");
  ASSERT_TRUE(shot);
  EXPECT_GT(tests::CountNear(*shot, 550, 1000, 720, 1170, Rgb{0x43, 0xa0, 0x47}, 30), 5000);
}

TEST_F(HomeGameRun, PlayLeadsIntoTheLevelAndAWinLeadsBackHome) {
  Save(0);
  Script(
      "wait 9\n"
      "expect-scene StoreScene\n"
      "tap GameButton\n"
      "wait 1\n"
      "expect-active UIGame\n"
      "screenshot pre-level.png\n"
      "tap ButtonPlay\n"
      "wait 4\n"
      "expect-scene GameScene\n"
      "expect-event zq_start_lev gtin_type=home play_lev=1\n"
      // The level won by the solver; the win popup (opened as the level's
      // end would) leads home, which shows the next level.
      "autoplay\n"
      "wait 1\n"
      "open-popup UIWin\n"
      "wait 0.5\n"
      "tap ButtonReturn\n"
      "wait 7\n"
      "expect-scene StoreScene\n"
      "expect-pref ShowLevelv1 2\n"
      "expect-active GameButton\n");
  auto run = RunGame(dir_.path(), "--headless --data-dir data --script script.txt");
  ASSERT_EQ(run.code, 0) << run.output;
  std::ifstream in(dir_.path() / "data" / "prefs.json");
  auto prefs = nlohmann::json::parse(in, nullptr, false);
  EXPECT_GT(prefs.value("GoldNumberv1", 0), 200);
}

}  // namespace
