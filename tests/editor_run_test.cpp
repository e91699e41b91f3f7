// Whole headless runs of the level editor (--editor FILE): a level built
// with taps and Control- and Shift-held clicks, saved to the file, then
// reopened from it by a second run.
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/pixels.h"
#include "tests/scripted_run.h"

namespace {

class EditorRun : public tests::ScriptedRun {
 protected:
  tests::GameResult Editor(const std::string& extra = {}) {
    return tests::RunGame(
        dir_.path(), "--headless --data-dir data --editor level.json --script script.txt " + extra);
  }
};

constexpr const char* kCell = "Rect_PointScale/Layer";

TEST_F(EditorRun, BuildsSavesAndReopensALevel) {
  std::string script = "wait 0.3\nexpect-scene EditorScene\n";
  // New layers of one row of three cells.
  for (int i = 0; i < 6; ++i) script += "tap Button_MinusX\n";
  for (int i = 0; i < 4; ++i) script += "tap Button_MinusY\n";
  script += "tap Button_CreateLayer\ntap Button_CreateLayer\n";
  // Layer 2 half a cell right, with its 13-unit shift.
  script += "tap LayerPoint/Layer2\ntap Button_Right\ntap Button_OffsetX\ntap Button_OffsetSave\n";
  // With layer 2 hidden (Q on the selected layer), Control-click moves a
  // cell of layer 1 from column 3 to column 5.
  script += "key q\n";
  script += std::string("key-down leftcontrol\ntap ") + kCell + "0/Item31\ntap " + kCell +
            "0/Item51\nkey-up leftcontrol\n";
  // Tile set 2, kind 4 painted on layer 1 with Shift held.
  script += "tap TileSet2\ntap Brush4\nkey-down leftshift\n";
  for (const char* cell : {"0/Item11", "0/Item21", "0/Item51"})
    script += std::string("tap ") + kCell + cell + "\n";
  // Layer 2 shown again and painted with kind 7.
  script += "key-up leftshift\nkey q\ntap Brush7\nkey-down leftshift\n";
  for (const char* cell : {"1/Item11", "1/Item21", "1/Item31"})
    script += std::string("tap ") + kCell + cell + "\n";
  script += "key-up leftshift\nscreenshot editor.png\ntap Button_Save\nquit\n";
  Script(script);
  auto run = Editor();
  ASSERT_EQ(run.code, 0) << run.output;
  EXPECT_NE(run.output.find("level saved to level.json"), std::string::npos) << run.output;

  const std::string saved = Read("level.json");
  auto record = nlohmann::json::parse(saved, nullptr, false);
  ASSERT_TRUE(record.is_object()) << saved;
  EXPECT_NE(run.output.find(saved), std::string::npos);  // the same text in the log
  EXPECT_EQ(record["Size"], 7);
  EXPECT_EQ(record["Type"], 2);
  ASSERT_EQ(record["LayerInfoList"].size(), 2u);
  const auto& layer1 = record["LayerInfoList"][0];
  ASSERT_EQ(layer1["IconDataList"].size(), 3u);
  for (const auto& c : layer1["IconDataList"]) EXPECT_EQ(c["T"], 4);
  EXPECT_EQ(layer1["IconDataList"][2]["X"], 5);
  const auto& layer2 = record["LayerInfoList"][1];
  EXPECT_EQ(layer2["offsetX"], 1);
  EXPECT_EQ(layer2["LayerX"], 1);
  ASSERT_EQ(layer2["IconDataList"].size(), 3u);
  for (const auto& c : layer2["IconDataList"]) EXPECT_EQ(c["T"], 7);

  // The screenshot shows the board: the painted faces, the layer tints.
  auto shot = Shot("editor.png");
  ASSERT_TRUE(shot);
  EXPECT_TRUE(tests::PixelNear(*shot, 360, 200, {0x37, 0x47, 0x4f}, 10));  // the empty board
  // Layer 2's yellow cells along the board's bottom row; the chosen brush in red.
  EXPECT_GT(tests::CountNear(*shot, 80, 480, 640, 640, {255, 235, 4}, 20), 3000);
  EXPECT_GT(tests::CountNear(*shot, 0, 900, 720, 1000, {255, 0, 0}, 20), 1000);

  // A second run opens the file: the two layers are back and saving again
  // writes the same record.
  Script("wait 0.3\nexpect-active LayerPoint/Layer2\ntap Button_Save\nquit\n");
  auto again = Editor();
  ASSERT_EQ(again.code, 0) << again.output;
  EXPECT_NE(again.output.find("level opened from level.json"), std::string::npos) << again.output;
  EXPECT_EQ(Read("level.json"), saved);
}

TEST_F(EditorRun, AFileThatIsNoLevelIsToldLeftAloneAndSavedBeside) {
  std::ofstream(dir_.path() / "level.json") << "not a level";
  Script(
      "wait 0.3\nexpect-scene EditorScene\n"
      "expect-text Text_Status \"level.json could not be opened (the level file is not a JSON "
      "object) and is left as it is. Save writes level-new.json beside it.\"\n"
      "screenshot refused.png\n"
      "tap Button_MinusX\ntap Button_MinusX\ntap Button_MinusX\ntap Button_MinusX\n"
      "tap Button_CreateLayer\ntap Button_Save\n"
      "expect-text Text_Status \"Saved to level-new.json\"\nscreenshot saved.png\nquit\n");
  auto run = Editor();
  ASSERT_EQ(run.code, 0) << run.output;
  EXPECT_NE(run.output.find("not opened"), std::string::npos) << run.output;
  EXPECT_EQ(Read("level.json"), "not a level");
  auto saved = nlohmann::json::parse(Read("level-new.json"), nullptr, false);
  ASSERT_TRUE(saved.is_object());
  EXPECT_EQ(saved["LayerInfoList"][0]["IconDataList"].size(), 21u);
  // The message is drawn in red above the board, the save's in dark ink.
  auto refused = Shot("refused.png");
  ASSERT_TRUE(refused);
  EXPECT_GT(tests::CountNear(*refused, 0, 62, 720, 104, {0xd4, 0x2e, 0x2e}, 40), 200);
  auto shot = Shot("saved.png");
  ASSERT_TRUE(shot);
  EXPECT_EQ(tests::CountNear(*shot, 0, 62, 720, 104, {0xd4, 0x2e, 0x2e}, 40), 0);
  EXPECT_GT(tests::CountNear(*shot, 0, 62, 720, 104, {0x26, 0x33, 0x38}, 40), 200);
}

}  // namespace
