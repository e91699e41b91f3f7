// Whole runs of the game's program given what a new user, a damaged disk or
// a strange system hands it: the game goes on, or says clearly why not.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "host/image/image.h"
#include "host/testing/test_support.h"
#include "tests/game_run.h"
#include "tests/pixels.h"
#include "tests/scripted_run.h"

namespace {

using tests::RunGame;

class BadInputRun : public tests::ScriptedRun {
 protected:
  static int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  }
};

// A data folder the game cannot write to (a folder stands where the save's
// temporary file goes, as a full or read-only disk would refuse it).
TEST_F(BadInputRun, ASaveThatKeepsFailingIsReportedOnce) {
  std::filesystem::create_directories(dir_.path() / "data/prefs.json.tmp/x");
  Script(
      "wait 8\n"
      "expect-scene StoreScene\n"
      "wait 20\n");
  auto run = tests::RunGameQuiet(dir_.path(),
                                 "--headless --data-dir data --app-tag en_gp --script script.txt");
  EXPECT_EQ(run.code, 0) << run.output;
  EXPECT_EQ(Count(run.output, "cannot save preferences to "), 1) << run.output;
  EXPECT_NE(run.output.find("data/prefs.json.tmp: Is a directory"), std::string::npos)
      << run.output;
  EXPECT_LT(Count(run.output, "\n"), 60) << run.output;
}

// Mistakes a new user makes on the command line, and what each one gets.
TEST_F(BadInputRun, CommandLineMistakesGetAClearMessageAndCode) {
  std::filesystem::create_directories(dir_.path() / "scripts");
  struct Case {
    std::string args;
    int code;
    std::string says;
  };
  const Case cases[] = {
      {"--headless --data-dir data --script scripts", 2,
       "--script scripts is a folder, not a file"},
      {"--headless --data-dir data --script none.txt", 2, "--script none.txt: no such file"},
      {"--headless --data-dir data --start-scene LoadingScene", 1,
       "--start-scene LoadingScene only runs between two other scenes"},
      {"--headless --data-dir data --start-scene LoadingBlankScene --seconds 1", 1,
       "cannot be opened directly"},
      {"--headless --data-dir data --assets-dir nowhere --seconds 0.1", 1,
       "no game assets in nowhere (looked for nowhere/Scenes/LaunchScene.scene); name the "
       "assets folder with --assets-dir DIR"},
  };
  for (const auto& c : cases) {
    auto run = RunGame(dir_.path(), c.args);
    EXPECT_EQ(run.code, c.code) << c.args << "\n" << run.output;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << c.args << "\n" << run.output;
  }
}

TEST_F(BadInputRun, AnUnknownOrBrokenAppTagIsRefusedAndNotStored) {
  // printf makes the byte 0xff of "\\377".
  for (const char* tag : {"cn_vivx", "cn_\\377"}) {
    std::filesystem::remove_all(dir_.path() / "data");
    auto run = RunGame(dir_.path(), std::string("--headless --data-dir data --seconds 0.5 ") +
                                        "--app-tag \"$(printf '" + tag + "')\"");
    EXPECT_EQ(run.code, 0) << run.output;
    EXPECT_NE(run.output.find("is not a known app tag (known: en_gp, en_ios, cn_mi"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("it is not stored"), std::string::npos) << run.output;
    EXPECT_EQ(Read("data/prefs.json").find("cn_"), std::string::npos) << Read("data/prefs.json");
  }
  // A known tag, in any case, is taken.
  auto run = RunGame(dir_.path(), "--headless --data-dir data --seconds 0.5 --app-tag CN_VIVO");
  EXPECT_EQ(run.code, 0) << run.output;
  EXPECT_EQ(run.output.find("not a known app tag"), std::string::npos) << run.output;
  EXPECT_NE(Read("data/prefs.json").find("CN_VIVO"), std::string::npos);
}

// A locale that is not UTF-8 used to stop every start.
TEST_F(BadInputRun, ALocaleThatIsNotUtf8StartsTheGame) {
  for (const char* variable : {"LANG", "LC_ALL"}) {
    auto run =
        RunGame(dir_.path(), "--headless --data-dir data --seconds 0.5",
                std::string("env ") + variable + "=\"$(printf 'de_\\377\\376.ISO-8859-1')\"");
    EXPECT_EQ(run.code, 0) << variable << "\n" << run.output;
  }
}

// The device language comes from the locale: a Chinese one shows the
// Chinese texts (here the toast a failing save shows in the puzzle scene).
TEST_F(BadInputRun, AChineseLocaleShowsTheChineseTexts) {
  std::filesystem::create_directories(dir_.path() / "data/prefs.json.tmp/x");
  Script(
      "wait 1.2\n"
      "expect-active UIPop/Tips\n"
      "expect-text UIPop/Tips "
      "\"\xE6\x9A\x82\xE6\x97\xB6\xE6\x97\xA0\xE6\xB3\x95\xE4\xBF\x9D\xE5\xAD\x98"
      "\xE8\xBF\x9B\xE5\xBA\xA6\xEF\xBC\x8C\xE8\xAF\xB7\xE6\xB8\x85\xE7\x90\x86\xE5\xAD\x98\xE5\x82"
      "\xA8\xE7\xA9\xBA\xE9\x97\xB4\xE3\x80\x82\"\n");
  auto run =
      RunGame(dir_.path(),
              "--headless --data-dir data --app-tag cn_vivo --start-scene GameScene --level 1 "
              "--script script.txt",
              "env -u LC_ALL -u LC_MESSAGES LANG=zh_CN.UTF-8");
  EXPECT_EQ(run.code, 0) << run.output;
  // The same run in English shows the English text.
  Script(
      "wait 1.2\n"
      "expect-text UIPop/Tips \"Your progress cannot be saved right now. Free some storage "
      "space.\"\n");
  auto english = RunGame(dir_.path(),
                         "--headless --data-dir data --app-tag cn_vivo --start-scene GameScene "
                         "--level 1 --script script.txt",
                         "env -u LC_ALL -u LC_MESSAGES LANG=en_GB.UTF-8");
  EXPECT_EQ(english.code, 0) << english.output;
}

// The tests' assets with the first level's file replaced by text (none
// when text is empty).
std::filesystem::path AssetsWithFirstLevel(const std::filesystem::path& folder,
                                           const std::string& text) {
  namespace fs = std::filesystem;
  const fs::path assets = folder / "assets";
  fs::create_directories(assets / "Levels");
  for (auto& entry : fs::directory_iterator(TEST_ASSETS_DIR))
    if (entry.path().filename() != "Levels")
      fs::create_directory_symlink(fs::canonical(entry.path()), assets / entry.path().filename());
  for (auto& entry : fs::directory_iterator(fs::path(TEST_ASSETS_DIR) / "Levels"))
    if (entry.path().filename() != "Level001.json")
      fs::create_symlink(fs::canonical(entry.path()), assets / "Levels" / entry.path().filename());
  if (!text.empty()) std::ofstream(assets / "Levels" / "Level001.json") << text;
  return assets;
}

// A level the game refuses, entered the way a player enters it (home,
// Play, Play), leads back to the home, whose Play works again.
TEST_F(BadInputRun, ARefusedLevelEnteredFromTheHomeLeadsBackHome) {
  const char* files[] = {"{not json", R"({"Size":0,"ScaleRect":756,"LayerInfoList":[]})", ""};
  for (const char* file : files) {
    SCOPED_TRACE(file);
    std::filesystem::remove_all(dir_.path() / "assets");
    std::filesystem::remove_all(dir_.path() / "data");
    AssetsWithFirstLevel(dir_.path(), file);
    Prefs({{"LifeCountv1", 5}});
    Script(
        "wait 1\n"
        "expect-scene StoreScene\n"
        "tap GameButton\n"
        "wait 1\n"
        "tap ButtonPlay\n"
        "wait 8\n"
        "expect-scene StoreScene\n"
        "expect-active GameButton\n"
        "tap GameButton\n"
        "wait 1\n"
        "expect-active UIGame\n");
    auto run = Run("--start-scene StoreScene --assets-dir assets");
    EXPECT_EQ(run.code, 0) << run.output;
    EXPECT_NE(run.output.find("; back to the home scene"), std::string::npos) << run.output;
    EXPECT_EQ(SavedPrefs().value("LifeCountv1", 0), 5);
  }
}

// A config table that cannot be read stops the start with its name and a
// clear exit code, not an abort.
TEST_F(BadInputRun, AMalformedConfigTableEndsTheStartWithItsNameAndCode1) {
  tests::AssetsWithAMalformedTable(dir_.path());
  auto run = RunGame(dir_.path(), "--headless --data-dir data --seconds 2 --assets-dir assets");
  EXPECT_EQ(run.code, 1) << run.output;
  EXPECT_NE(run.output.find("tiletown: a config table is malformed: TaskTemplate: record 2"),
            std::string::npos)
      << run.output;
}

// By default the terminal gets warnings and errors only.
TEST_F(BadInputRun, TheDefaultLogIsQuietAndVerboseTellsAll) {
  auto quiet = tests::RunGameQuiet(dir_.path(), "--headless --data-dir data --seconds 1");
  EXPECT_EQ(quiet.code, 0) << quiet.output;
  for (const char* chatter :
       {"[SystemInfo:]", "SaveNpcInfo", "ran 60 frames", "desktop: headless", "cloud data"})
    EXPECT_EQ(quiet.output.find(chatter), std::string::npos) << chatter << "\n" << quiet.output;
  auto verbose =
      tests::RunGameQuiet(dir_.path(), "--headless --data-dir data --seconds 1 --verbose");
  EXPECT_EQ(verbose.code, 0) << verbose.output;
  for (const char* chatter : {"[SystemInfo:]", "ran 60 frames", "desktop: headless"})
    EXPECT_NE(verbose.output.find(chatter), std::string::npos) << chatter << "\n" << verbose.output;
}

// The longest run of dark pixels along one row of [y0, y1).
int LongestDarkRow(const host::image::Bitmap& picture, int y0, int y1) {
  int longest = 0;
  for (int y = y0; y < y1; ++y) {
    int run = 0;
    for (int x = 0; x < picture.width; ++x) {
      run = tests::Near(tests::At(picture, x, y), {0, 0, 0}, 90) ? run + 1 : 0;
      longest = std::max(longest, run);
    }
  }
  return longest;
}

// The underline effect was computed but never reached the screen.
TEST_F(BadInputRun, AnUnderlinedTextShowsItsLine) {
  Script("frames 2\nscreenshot underline.png\n");
  auto run = RunGame(dir_.path(),
                     "--headless --data-dir data --start-scene UnderlineTest --script script.txt");
  ASSERT_EQ(run.code, 0) << run.output;
  std::string error;
  auto picture = host::image::DecodeFile(dir_.path() / "underline.png", &error);
  ASSERT_TRUE(picture) << error;
  // Rows of the screen, top first: the labels' rectangles and a little below.
  EXPECT_GT(LongestDarkRow(*picture, 1280 - 880, 1280 - 780), 250) << "the underline";
  EXPECT_LT(LongestDarkRow(*picture, 1280 - 580, 1280 - 480), 100) << "no line when switched off";
}

}  // namespace
