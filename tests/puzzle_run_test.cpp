// Whole headless runs of the puzzle scene: a level won with real taps on
// its tiles, a level lost by filling the tray, autoplay, and a screenshot of
// a level in progress.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/level_tiles.h"
#include "tests/pixels.h"
#include "tests/scripted_run.h"

namespace {

using tests::Rgb;
using tests::RunGame;

using Tile = tests::LevelTile;

class PuzzleRun : public tests::ScriptedRun {};

TEST_F(PuzzleRun, LevelOneIsWonWithRealTapsAndAnUndo) {
  auto tiles = tests::ReadLevelTiles("Level001");
  ASSERT_EQ(tiles.size(), 30u);
  std::map<int, std::vector<Tile>> byKind;
  for (const auto& t : tiles) byKind[t.kind].push_back(t);
  std::string script = "wait 2.2\nexpect-scene GameScene\n";
  // One tile in and back out with Undo, then every kind three by three.
  script += tests::TapTileLine(tiles.front()) + "wait 0.3\ntap Undo\nwait 1.2\n";
  for (const auto& [kind, list] : byKind) {
    ASSERT_EQ(list.size() % 3, 0u);
    for (std::size_t i = 0; i < list.size(); ++i) {
      // A tile flying to the tray passes over the board: let it land first.
      script += tests::TapTileLine(list[i]) + "wait 0.2\n";
      if (i % 3 == 2) script += "wait 0.2\n";
    }
  }
  script += "wait 0.5\nexpect-pref UndoToolv1 3\nexpect-pref LifeCountv1 5\nquit\n";
  Script(script);
  Prefs({{"UndoToolv1", 4}, {"LifeCountv1", 5}});
  auto run = Run("--verbose --start-scene GameScene --level 1");
  ASSERT_EQ(run.code, 0) << run.output;
  EXPECT_NE(run.output.find("GameScene: level 1 won"), std::string::npos) << run.output;
  auto prefs = SavedPrefs();
  ASSERT_TRUE(prefs.is_object());
  EXPECT_EQ(prefs["UndoToolv1"], 3);
  EXPECT_EQ(prefs["Levelv1"], 1);
}

TEST_F(PuzzleRun, SevenKindsFillTheTrayAndLose) {
  auto tiles = tests::ReadLevelTiles("Level026");
  std::vector<bool> taken(tiles.size(), false);
  std::set<int> kinds;
  std::string script = "wait 2.2\n";
  while (kinds.size() < 7) {
    bool found = false;
    for (std::size_t i = 0; i < tiles.size() && !found; ++i) {
      if (taken[i] || kinds.count(tiles[i].kind) || !tests::TileFree(tiles, taken, i)) continue;
      taken[i] = found = true;
      kinds.insert(tiles[i].kind);
      script += tests::TapTileLine(tiles[i]) + "wait 0.3\n";
    }
    ASSERT_TRUE(found) << "no free tile of a new kind after " << kinds.size();
  }
  script += "wait 0.5\nquit\n";
  Script(script);
  auto run = Run("--verbose --start-scene GameScene --level 26");
  ASSERT_EQ(run.code, 0) << run.output;
  EXPECT_NE(run.output.find("GameScene: level 26 lost"), std::string::npos) << run.output;
}

TEST_F(PuzzleRun, AutoplayWinsLevelOneAndTheSameSeedPlaysTheSame) {
  Script("wait 0.5\nautoplay\nquit\n");
  auto one = RunGame(dir_.path(),
                     "--headless --data-dir data1 --start-scene GameScene --level 1 "
                     "--script script.txt");
  ASSERT_EQ(one.code, 0) << one.output;
  EXPECT_NE(one.output.find("autoplay: won after 30 taps"), std::string::npos) << one.output;

  // A dealt level: the seed fixes the deal and so the solver's taps.
  const std::string args = "--start-scene GameScene --level 3 --seed 9";
  auto first = Run(args);
  ASSERT_EQ(first.code, 0) << first.output;
  auto won = first.output.find("autoplay: won after ");
  ASSERT_NE(won, std::string::npos) << first.output;
  std::string line = first.output.substr(won, first.output.find('\n', won) - won);
  auto again = Run(args);
  EXPECT_NE(again.output.find(line), std::string::npos) << again.output;

  Script("wait 0.5\nautoplay 5\nquit\n");
  auto some = RunGame(dir_.path(),
                      "--headless --data-dir data2 --start-scene GameScene --level 1 "
                      "--script script.txt");
  EXPECT_NE(some.output.find("autoplay: 5 taps made"), std::string::npos) << some.output;

  Script("autoplay 0\n");
  EXPECT_EQ(Run().code, 2);
}

TEST_F(PuzzleRun, ALevelThatCannotBeBuiltGoesHomeAndKeepsTheSave) {
  // A level row whose stage file is not there (a save naming no level at all
  // is brought to a level of the table when it loads).
  std::string levels = tests::TableText("LevelTemplate");
  std::string row = levels.substr(0, levels.find("%-%"));
  row.replace(0, 1, "9999");
  row.replace(row.find("Levels/Level001"), 15, "Levels/NoSuchLevel");
  tests::AssetsWithTable(dir_.path(), "LevelTemplate", levels + "%-%\n" + row);
  Script("wait 3.5\nexpect-scene StoreScene\nexpect-pref UndoToolv1 4\nquit\n");
  Prefs({{"UndoToolv1", 4}});
  auto run = Run("--assets-dir assets --start-scene GameScene --level 9999");
  ASSERT_EQ(run.code, 0) << run.output;
  EXPECT_NE(run.output.find("level 9999 stage 1: the stage file"), std::string::npos) << run.output;
}

// Offsets far off the board once aborted the load (46,400) or took half a
// gigabyte for the cover test (20,000).
TEST_F(PuzzleRun, ALevelFileWithLayersOffTheBoardGoesHome) {
  for (int offset : {46400, 20000}) {
    SCOPED_TRACE(offset);
    std::filesystem::remove_all(dir_.path() / "assets");
    tests::AssetsWithFile(
        dir_.path(), "Levels/Level001.json",
        R"({"TotalLayer":2,"TotalTypeNumber":3,"ScaleRect":756,"Size":7,"X":0,"Y":0,)"
        R"("LayerInfoList":[{"offsetX":0,"offsetY":0,"LayerX":0,"LayerY":0,"IconDataList":)"
        R"([{"Id":0,"X":1,"Y":1,"T":0},{"Id":1,"X":2,"Y":1,"T":0},{"Id":2,"X":3,"Y":1,"T":0}]},)"
        R"({"offsetX":)" +
            std::to_string(offset) + R"(,"offsetY":)" + std::to_string(offset) +
            R"(,"LayerX":0,"LayerY":0,"IconDataList":)"
            R"([{"Id":3,"X":1,"Y":1,"T":0},{"Id":4,"X":2,"Y":1,"T":0},{"Id":5,"X":3,"Y":1,"T":0}]}],)"
            R"("Type":-1})");
    Script("wait 3.5\nexpect-scene StoreScene\nexpect-pref UndoToolv1 4\nquit\n");
    Prefs({{"UndoToolv1", 4}});
    auto run = Run("--assets-dir assets --start-scene GameScene --level 1");
    ASSERT_EQ(run.code, 0) << run.output;
    EXPECT_NE(
        run.output.find("level 1 stage 1: the stage file \"Levels/Level001\": layer 2 offset (" +
                        std::to_string(offset) + ", " + std::to_string(offset) +
                        ") moves its tiles off the 7 x 7 board; back to the home scene"),
        std::string::npos)
        << run.output;
  }
}

TEST_F(PuzzleRun, ScreenshotOfALevelInProgress) {
  Script("wait 0.5\nautoplay 12\nwait 0.5\nscreenshot shot.png\nquit\n");
  auto run = Run("--start-scene GameScene --level 36 --seed 5");
  ASSERT_EQ(run.code, 0) << run.output;
  auto shot = Shot("shot.png");
  ASSERT_TRUE(shot);
  // Covered tiles on grey boards and free ones on cream boards, on the board.
  EXPECT_GT(tests::CountNear(*shot, 0, 200, 720, 1000, Rgb{0x9e, 0x9e, 0x9e}, 12), 5000);
  EXPECT_GT(tests::CountNear(*shot, 0, 200, 720, 1000, Rgb{0xff, 0xf6, 0xe0}, 24), 5000);
  // Tiles in the tray (cream boards in the tray's band).
  EXPECT_GT(tests::CountNear(*shot, 0, 1060, 720, 1150, Rgb{0xff, 0xf6, 0xe0}, 24), 1000);
}

}  // namespace
