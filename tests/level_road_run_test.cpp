// Whole headless runs of a level's road: the pre-level popup from the home
// scene into the level, the retry popup over a lost level, the goal banner,
// the level-end sequence, a special level's NPC and a level in progress.
#include <ctime>
#include <filesystem>
#include <fstream>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "host/image/image.h"
#include "host/testing/test_support.h"
#include "tests/game_run.h"
#include "tests/pixels.h"

namespace {

using tests::RunGame;

class LevelRoadRun : public ::testing::Test {
 protected:
  void Script(const std::string& text) { std::ofstream(dir_.path() / "script.txt") << text; }
  // The save data the run starts with; the home's first-visit guides are done.
  void Prefs(nlohmann::json prefs) {
    prefs["Guidev1"] = "Guide_MainTask,Guide_PlayGame,Guide_SecondTask";
    std::filesystem::create_directories(dir_.path() / "data");
    std::ofstream(dir_.path() / "data" / "prefs.json") << prefs.dump();
  }
  tests::GameResult Run(const std::string& args) {
    return RunGame(dir_.path(), "--headless --data-dir data --script script.txt " + args);
  }
  host::testing::TempDir dir_;
};

TEST_F(LevelRoadRun, HomePlayOpensThePreLevelPopupAndPlayStartsTheLevel) {
  Prefs({{"LifeCountv1", 5}, {"UndoToolv1", 2}, {"TipsToolv1", 4}, {"ReMapToolv1", 6}});
  Script(
      "wait 1\n"
      "tap GameButton\n"
      "wait 1\n"
      "expect-active UIGame/Frame/Task/TaskBarPoint\n"
      "expect-active UIGame\n"
      "screenshot popup.png\n"
      "tap UIGame/Frame/Button/ButtonPlay\n"
      "wait 3\n"
      "expect-scene GameScene\n"
      "expect-event zq_start_lev gtin_type=home play_lev=1 lifeNub=5\n"
      "quit\n");
  auto run = Run("--start-scene StoreScene --level 1");
  ASSERT_EQ(run.code, 0) << run.output;
  std::string error;
  auto shot = host::image::DecodeFile(dir_.path() / "popup.png", &error);
  ASSERT_TRUE(shot) << error;
}

TEST_F(LevelRoadRun, TheRetryPopupOverALevelSendsTheEndThenStartsAgain) {
  Prefs({{"LifeCountv1", 5}});
  Script(
      "wait 0.5\n"
      "open-popup UIGame gameLose\n"
      "wait 0.6\n"
      "tap UIGame/Frame/Button/ButtonPlay\n"
      "wait 3\n"
      "expect-scene GameScene\n"
      "quit\n");
  auto run = Run("--start-scene GameScene --level 5 --events events.txt");
  ASSERT_EQ(run.code, 0) << run.output;
  // The end of the given-up attempt, then the start of the next, no interstitial between.
  std::vector<nlohmann::json> sent;
  std::ifstream in(dir_.path() / "events.txt");
  for (std::string line; std::getline(in, line);) {
    auto e = nlohmann::json::parse(line);
    if (e["kind"] == "analytics" && (e["name"] == "zq_end_lev" || e["name"] == "zq_start_lev"))
      sent.push_back(e);
    EXPECT_FALSE(e["kind"] == "native" && e["name"] == "ShowInterstitialAdForTag") << line;
  }
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0]["name"], "zq_end_lev");
  EXPECT_EQ(sent[0]["params"]["behavior"], "play");
  EXPECT_EQ(sent[0]["params"]["result"], "fail");
  EXPECT_EQ(sent[0]["params"]["play_lev"], 5);
  EXPECT_EQ(sent[0]["params"]["lifeNub"], 4);
  EXPECT_GT(sent[0]["params"]["duration"].get<double>(), 0.5);
  EXPECT_EQ(sent[1]["name"], "zq_start_lev");
  EXPECT_EQ(sent[1]["params"]["gtin_type"], "gameLose");
}

TEST_F(LevelRoadRun, WithNoLifePlayOpensTheLivesPopupAndStaysHome) {
  // Five lives missing: the refill lies hours ahead.
  Prefs({{"LifeCountv1", 0}, {"LifeTimev1", std::to_string(std::time(nullptr) + 5 * 1800)}});
  Script(
      "wait 1\n"
      "tap GameButton\n"
      "wait 1\n"
      "tap UIGame/Frame/Button/ButtonPlay\n"
      "wait 1\n"
      "expect-active UILife\n"
      "expect-scene StoreScene\n"
      "quit\n");
  auto run = Run("--start-scene StoreScene --level 4");
  ASSERT_EQ(run.code, 0) << run.output;
  EXPECT_EQ(run.output.find("zq_start_lev"), std::string::npos);
}

}  // namespace
