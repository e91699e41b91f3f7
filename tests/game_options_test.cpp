// The program's command line.
#include <cstdlib>

#include <gtest/gtest.h>

#include "app/game_options.h"
#include "host/testing/test_support.h"

namespace {

// These tests hand argument lists, without the program's name, to the command line parser and
// check the options or the refusal that comes back. Parse is the way in for the parsing tests;
// where options are expected, ok() is checked before they are read, and a refusal has to say what
// was wrong. The last tests cover the usage text, the options kept for the whole process and the
// default data folder.
GameOptionsResult Parse(std::vector<std::string> args) {
  return ParseGameOptions(args);
}

TEST(GameOptionsParse, ReadsEveryOption) {
  // The list mixes a flag without a value, values given as the next argument and one joined with
  // an equals sign, so both spellings are covered.
  auto r =
      Parse({"--headless", "--data-dir",    "/tmp/d", "--seed",        "42",        "--app-tag",
             "cn_vivo",    "--script",      "s.txt",  "--events",      "e.jsonl",   "--stats",
             "f.jsonl",    "--fps",         "30",     "--start-scene", "GameScene", "--level",
             "12",         "--seconds=2.5", "--ads",  "unavailable"});
  ASSERT_TRUE(r.ok()) << r.error;
  const auto& o = r.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.dataDir, "/tmp/d");
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.appTag, "cn_vivo");
  EXPECT_EQ(o.script, "s.txt");
  EXPECT_EQ(o.events, "e.jsonl");
  EXPECT_EQ(o.stats, "f.jsonl");
  EXPECT_EQ(o.fps, 30);
  EXPECT_EQ(o.startScene, "GameScene");
  EXPECT_EQ(o.level, 12);
  EXPECT_FLOAT_EQ(*o.seconds, 2.5f);
  EXPECT_EQ(o.ads, DesktopAdAvailability::Unavailable);
  EXPECT_FALSE(o.help);
}

TEST(GameOptionsParse, DefaultsWithoutArguments) {
  auto r = Parse({});
  ASSERT_TRUE(r.ok());
  EXPECT_FALSE(r.options.headless);
  EXPECT_EQ(r.options.fps, 60);
  EXPECT_FALSE(r.options.seed);
  // The tag is an optional, so "not given" differs from an empty tag; startScene has no such state
  // and is simply empty.
  EXPECT_FALSE(r.options.appTag);
  EXPECT_FALSE(r.options.level);
  EXPECT_TRUE(r.options.startScene.empty());
  EXPECT_EQ(r.options.ads, DesktopAdAvailability::Random);
  EXPECT_TRUE(Parse({"--help"}).options.help);
  EXPECT_TRUE(Parse({"-h"}).options.help);
}

TEST(GameOptionsParse, RefusesWhatItCannotUse) {
  struct Case {
    std::vector<std::string> args;
    // Only a piece of the error text, so the wording around it is free to change.
    const char* message;
  } cases[] = {
      {{"--fullscreen"}, "unknown option"},
      {{"--seed"}, "needs a value"},
      {{"--seed", "-1"}, "whole number"},
      {{"--seed", "12x"}, "whole number"},
      {{"--fps", "0"}, "1 to 1000"},
      {{"--fps", "5000"}, "1 to 1000"},
      {{"--level", "0"}, "from 1"},
      {{"--level", "two"}, "from 1"},
      {{"--seconds", "-3"}, "positive"},
      {{"--headless=yes"}, "takes no value"},
      {{"--data-dir="}, "needs a value"},
      {{"--script", ""}, "needs a value"},
      {{"--ads", "yes"}, "available, unavailable or random"},
  };
  // Numbers must be used up whole ("12x" fails), 0 and 5000 fall outside the fps range on either
  // side, and an empty value counts as missing in both spellings.
  for (const auto& c : cases) {
    auto r = Parse(c.args);
    EXPECT_FALSE(r.ok()) << c.args[0];
    EXPECT_NE(r.error.find(c.message), std::string::npos) << c.args[0] << ": " << r.error;
  }
}

TEST(GameOptionsParse, ARepeatedOptionKeepsTheLastValue) {
  // Seed 5 gives way to 6, the fps set between the two stays 30, and repeating a flag changes
  // nothing.
  auto r = Parse({"--seed", "5", "--fps", "30", "--seed", "6", "--headless", "--headless"});
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.options.seed, 6u);
  EXPECT_EQ(r.options.fps, 30);
  EXPECT_TRUE(r.options.headless);
  // A refused value is refused wherever it stands.
  EXPECT_FALSE(Parse({"--fps", "0", "--fps", "30"}).ok());
}

TEST(GameOptionsParse, EditorTakesAnOptionalLevelFile) {
  struct Case {
    std::vector<std::string> args;
    // An empty string stands for the editor started without a file.
    const char* file;
  } cases[] = {
      {{"--editor"}, ""},
      {{"--editor", "levels/a.json"}, "levels/a.json"},
      {{"--editor=b.json", "--headless"}, "b.json"},
      {{"--editor", "--headless"}, ""},  // the next option is no file
  };
  for (const auto& c : cases) {
    auto r = Parse(c.args);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_TRUE(r.options.editor);
    EXPECT_EQ(r.options.editorFile, c.file);
  }
  // The argument not taken as a file must still be read as an option of its own.
  EXPECT_TRUE(Parse({"--editor", "--headless"}).options.headless);
  // The editor and a start scene exclude each other.
  EXPECT_FALSE(Parse({"--editor", "--start-scene", "GameScene"}).ok());
  // A bare --editor is fine, but an equals sign must be followed by a value.
  EXPECT_FALSE(Parse({"--editor="}).ok());
}

TEST(GameOptionsParse, UsageNamesEveryOption) {
  auto usage = GameUsage("tiletown");
  // This list is kept by hand: a new option is checked here only once its name is added.
  for (const char* name :
       {"--headless", "--data-dir", "--seed", "--app-tag", "--script", "--ads", "--events",
        "--stats", "--fps", "--start-scene", "--level", "--editor", "--help"})
    EXPECT_NE(usage.find(name), std::string::npos) << name;
}

TEST(GameOptionsParse, CurrentOptionsAreKeptForTheRun) {
  GameOptions o;
  o.appTag = "cn_oppo";
  GameOptions::SetCurrent(o);
  EXPECT_EQ(GameOptions::Current().appTag, "cn_oppo");
  // The current options outlive the test, so they go back to defaults for whatever runs next in
  // this process.
  GameOptions::SetCurrent({});
}

TEST(GameOptionsParse, DefaultDataDirFollowsXdg) {
  // The variable has to be cleared before it is set; the other way round the test's own value
  // would be lost.
  host::testing::ClearedEnvironment environment({"XDG_DATA_HOME"});
  setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
  EXPECT_EQ(DefaultDataDir(), std::filesystem::path("/tmp/xdg-test/TileTown"));
}

}  // namespace
