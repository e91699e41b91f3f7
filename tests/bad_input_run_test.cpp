// Whole runs of the game's program given what a new user, a damaged disk or
// a strange system hands it: the game goes on, or says clearly why not.
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "host/testing/test_support.h"
#include "tests/game_run.h"

namespace {

using tests::RunGame;

class BadInputRun : public ::testing::Test {
 protected:
  void Script(const std::string& text) { std::ofstream(dir_.path() / "script.txt") << text; }
  std::string Read(const std::string& name) {
    std::ifstream in(dir_.path() / name);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  }
  host::testing::TempDir dir_;
};

// A data folder the game cannot write to (a folder stands where the save's
// temporary file goes, as a full or read-only disk would refuse it).
TEST_F(BadInputRun, ASaveThatKeepsFailingIsReportedOnce) {
  std::filesystem::create_directories(dir_.path() / "data/prefs.json.tmp/x");
  Script(
      "wait 8\n"
      "expect-scene StoreScene\n"
      "wait 20\n");
  auto run = RunGame(dir_.path(), "--headless --data-dir data --app-tag en_gp --script script.txt");
  EXPECT_EQ(run.code, 0) << run.output;
  EXPECT_EQ(Count(run.output, "cannot save preferences to "), 1) << run.output;
  EXPECT_NE(run.output.find("data/prefs.json.tmp: Is a directory"), std::string::npos)
      << run.output;
  EXPECT_LT(Count(run.output, "\n"), 60) << run.output;
}

}  // namespace
