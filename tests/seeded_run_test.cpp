// One seed, one run: the same scripted session played twice with one seed
// (and one start of the wall clock) writes the same events file, byte for byte.
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "host/testing/test_support.h"
#include "tests/game_run.h"

namespace {

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Plays the script in a fresh folder (each run its own data folder, under
// the same relative name) and returns the events file.
std::string Play(const std::string& script, const std::string& args) {
  host::testing::TempDir dir;
  std::ofstream(dir.path() / "script.txt") << script;
  auto run = tests::RunGame(
      dir.path(), "--headless --data-dir data --events events.jsonl --clock 1767225600 " + args +
                      " --script script.txt");
  EXPECT_EQ(run.code, 0) << run.output;
  return ReadFile(dir.path() / "events.jsonl");
}

TEST(SeededRun, TheSameSeedGivesTheSameEventsFile) {
  struct Case {
    const char* what;
    std::string script, args;
  };
  const Case cases[] = {
      {"start-up to the home scene", "wait 8\nexpect-scene StoreScene\nquit\n", "--seed 7"},
      // A dealt level: the deal and so every tap of the solver come from the seed.
      {"a dealt level played out", "wait 0.5\nautoplay\nwait 1\nquit\n",
       "--seed 11 --start-scene GameScene --level 3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string first = Play(c.script, c.args);
    std::string second = Play(c.script, c.args);
    ASSERT_GT(first.size(), 1000u) << first;
    EXPECT_TRUE(first == second) << "first:\n" << first << "\nsecond:\n" << second;
  }
}

}  // namespace
