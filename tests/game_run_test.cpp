// Whole runs of the game's program, headless: scripts, exit codes, the events
// file, and a screenshot whose pixels show the drawn interface.
#include <sys/wait.h>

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

class GameRun : public ::testing::Test {
 protected:
  void Script(const std::string& text) { std::ofstream(dir_.path() / "script.txt") << text; }
  std::string Read(const std::string& name) {
    std::ifstream in(dir_.path() / name);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  host::testing::TempDir dir_;
};

TEST_F(GameRun, ScriptedScreenshotShowsTheDrawnInterface) {
  Script(
      "frames 2\n"
      "expect-scene ScreenTest\n"
      "expect-active Canvas/ButtonPlay\n"
      "tap ButtonPlay\n"
      "screenshot shots/screen.png\n"
      "quit\n");
  auto run = RunGame(dir_.path(),
                     "--headless --data-dir data --start-scene ScreenTest --script script.txt");
  ASSERT_EQ(run.code, 0) << run.output;
  std::string error;
  auto shot = host::image::DecodeFile(dir_.path() / "shots" / "screen.png", &error);
  ASSERT_TRUE(shot) << error;
  EXPECT_EQ(shot->width, 720);
  EXPECT_EQ(shot->height, 1280);
  EXPECT_PIXEL(*shot, 140, 180, (Rgb{255, 0, 0}), 2) << "the red panel";
  EXPECT_PIXEL(*shot, 450, 530, (Rgb{255, 255, 0}), 2) << "the masked yellow panel";
  EXPECT_PIXEL(*shot, 700, 20, (Rgb{0x20, 0x40, 0x60}), 2) << "the background";
  EXPECT_GT(tests::CountNear(*shot, 40, 760, 680, 880, Rgb{255, 255, 255}, 40), 800) << "the label";
}

TEST_F(GameRun, DefaultStartReachesTheHomeSceneAndWritesTheEventsFile) {
  Script(
      "wait 2.5\n"
      "expect-scene StoreScene\n"
      "expect-event StoreScene\n"
      "expect-pref app_tag cn_vivo\n"
      "expect-pref Levelv1 7\n"
      "expect-pref ShowLevelv1 7\n");
  auto run = RunGame(dir_.path(),
                     "--headless --data-dir data --seed 3 --app-tag cn_vivo --level 7 "
                     "--events events.jsonl --script script.txt");
  ASSERT_EQ(run.code, 0) << run.output;
  std::istringstream lines(Read("events.jsonl"));
  std::vector<nlohmann::json> events;
  for (std::string line; std::getline(lines, line);) events.push_back(nlohmann::json::parse(line));
  auto has = [&](const std::string& kind, const std::string& name) {
    for (auto& e : events)
      if (e["kind"] == kind && e["name"] == name) return true;
    return false;
  };
  EXPECT_TRUE(has("scene", "LoadingScene"));
  EXPECT_TRUE(has("scene", "StoreScene"));
  EXPECT_TRUE(has("pref", "app_tag"));
  EXPECT_TRUE(has("pref", "Levelv1"));
  for (auto& e : events) {
    EXPECT_TRUE(e.contains("frame") && e["frame"].is_number_integer()) << e;
    EXPECT_TRUE(e.contains("time") && e["time"].is_number()) << e;
    EXPECT_TRUE(e["params"].is_object()) << e;
  }
  // The preferences reached the data folder.
  EXPECT_NE(Read("data/prefs.json").find("cn_vivo"), std::string::npos) << "files: " << run.output;
}

TEST_F(GameRun, ScriptResultsBecomeExitCodes) {
  Script("frames 1\nexpect-scene Nowhere\nframes 1\n");
  auto failed = RunGame(dir_.path(), "--headless --data-dir data --script script.txt");
  EXPECT_EQ(failed.code, 3);
  EXPECT_NE(failed.output.find("line 2: expect-scene Nowhere"), std::string::npos) << failed.output;
  EXPECT_NE(failed.output.find("\n  found: "), std::string::npos);

  Script("frames 1\nfly away\n");
  auto malformed = RunGame(dir_.path(), "--headless --data-dir data --script script.txt");
  EXPECT_EQ(malformed.code, 2);
  EXPECT_NE(malformed.output.find("line 2"), std::string::npos) << malformed.output;

  auto missing = RunGame(dir_.path(), "--headless --data-dir data --script nothing.txt");
  EXPECT_EQ(missing.code, 2);
}

TEST_F(GameRun, CommandLineMistakesAndHelp) {
  auto help = RunGame(dir_.path(), "--help");
  EXPECT_EQ(help.code, 0);
  EXPECT_NE(help.output.find("--start-scene NAME"), std::string::npos);
  auto bad = RunGame(dir_.path(), "--colour blue");
  EXPECT_EQ(bad.code, 2);
  EXPECT_NE(bad.output.find("unknown option '--colour'"), std::string::npos);
  auto scene = RunGame(dir_.path(), "--headless --data-dir data --start-scene NoSuchScene");
  EXPECT_EQ(scene.code, 1);
  EXPECT_NE(scene.output.find("no scene named 'NoSuchScene'"), std::string::npos);
}

TEST_F(GameRun, WithoutADisplayTheGameRunsHeadless) {
  auto run = RunGame(dir_.path(), "--data-dir data --seconds 0.5",
                     "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
  EXPECT_EQ(run.code, 0) << run.output;
  EXPECT_NE(run.output.find("desktop: headless (no display"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("ran 30 frames"), std::string::npos) << run.output;
}

}  // namespace
