#pragma once
// The fixture of whole headless runs driven by a script: a fresh folder with
// the script and the save data the run starts with, the run itself, and
// what it leaves (the save, screenshots).
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "host/image/image.h"
#include "host/testing/test_support.h"
#include "tests/game_run.h"

namespace tests {

// The save value of the home's first-visit guides, all done (no guide mask).
inline constexpr const char* kGuidesDone = "Guide_MainTask,Guide_PlayGame,Guide_SecondTask";
// The saved story state of a player who has seen the opening story.
inline constexpr const char* kOpeningStoryDone = "Player0101,1";

class ScriptedRun : public ::testing::Test {
 protected:
  // The script the run plays ("script.txt").
  void Script(const std::string& text) { std::ofstream(dir_.path() / "script.txt") << text; }
  // The save data the run starts with ("data/prefs.json"); the first-visit
  // guides are done and the opening story seen unless prefs says otherwise.
  void Prefs(nlohmann::json prefs = nlohmann::json::object()) {
    if (!prefs.contains("Guidev1")) prefs["Guidev1"] = kGuidesDone;
    if (!prefs.contains("StoryIdv1")) prefs["StoryIdv1"] = kOpeningStoryDone;
    std::filesystem::create_directories(dir_.path() / "data");
    std::ofstream(dir_.path() / "data" / "prefs.json") << prefs.dump();
  }
  // The program, headless, on the folder's save data and script; args add to that.
  GameResult Run(const std::string& args = {}) {
    return RunGame(dir_.path(), "--headless --data-dir data --script script.txt " + args);
  }
  // A file the run left in its folder, whole ("" when there is none).
  std::string Read(const std::string& name) {
    std::ifstream in(dir_.path() / name);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // The save data the run left.
  nlohmann::json SavedPrefs() {
    std::ifstream in(dir_.path() / "data" / "prefs.json");
    return nlohmann::json::parse(in, nullptr, false);
  }
  // A screenshot the script took; a missing or unreadable one fails the test.
  std::optional<host::image::Bitmap> Shot(const std::string& file) {
    std::string error;
    auto shot = host::image::DecodeFile(dir_.path() / file, &error);
    EXPECT_TRUE(shot) << file << ": " << error;
    return shot;
  }
  // The entries of the events file the run wrote with --events events.txt,
  // of that kind ("analytics", "native", ...) and, when given, that name.
  std::vector<nlohmann::json> Events(const std::string& kind, const std::string& name = {}) {
    std::vector<nlohmann::json> found;
    std::ifstream in(dir_.path() / "events.txt");
    for (std::string line; std::getline(in, line);) {
      auto e = nlohmann::json::parse(line, nullptr, false);
      if (e.is_object() && e["kind"] == kind && (name.empty() || e["name"] == name))
        found.push_back(std::move(e));
    }
    return found;
  }
  host::testing::TempDir dir_;
};

}  // namespace tests
