// A level built with the editor's own operations, saved to a file, loads in
// the puzzle into the same board, can be won, and reopens in the editor.
#include <fstream>
#include <set>
#include <sstream>
#include <tuple>

#include "puzzle/editor/level_file_writer.h"
#include "puzzle/editor/testing/editor_fixture.h"
#include "puzzle/solver/board_solver.h"
#include "puzzle/solver/puzzle_autoplay.h"

using namespace editor_testing;

namespace {

// Binary mode keeps line ends as they are, so comparisons see the exact bytes. A file that can't
// be opened reads as an empty string.
std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// One switched-on tile in a form the editor and the puzzle share. Identity and order rest on
// layer, cell and kind; the float positions stay out of the key because they are compared with a
// tolerance in ExpectSamePlaces. In a set, two tiles with equal keys count once.
struct Placed {
  int layer, x, y, kind;
  float px, py;  // relative to the first tile
  auto Key() const { return std::tie(layer, x, y, kind); }
  bool operator<(const Placed& o) const { return Key() < o.Key(); }
};

class EditorRoundTrip : public EditorRun {
 protected:
  // Three layers: a 3 x 3 block whose top row is moved one column right by
  // Control-clicks, three cells half a cell up and right with the 13-unit x
  // shift, and one more row with the y shift; kinds 1, 2, 3 painted in
  // threes from tile set 1.
  void BuildLevel() {
    MakeLayer(3, 3);
    // Switches row y = 3 off; the next line switches column x = 4 on in its place. 9 - 3 + 3
    // leaves 9 cells, still a multiple of three.
    for (int x = 1; x <= 3; ++x) Click(Cell(1, x, 3), true, false);
    for (int y = 1; y <= 3; ++y) Click(Cell(1, 4, y), true, false);
    MakeLayer(1, 3);
    SelectLayer(2);
    // One step up and one step right: the saved record is expected to give layer 2 the offset (1,
    // 1).
    Press(editor->ccButton_UP_Button());
    Press(editor->ccButton_Right_Button());
    SelectLayer(2);
    // Pressed while layer 2 is the newest, whereas the y shift waits until layer 3 exists. The
    // tests expect the x shift on layer 2 and the y shift on layer 3, so the order of these
    // presses matters.
    Press(editor->ccButton_OffsetX_Button());
    MakeLayer(1, 3);
    Press(editor->ccButton_OffsetY_Button());
    Press(editor->ccButton_OffsetSave_Button());
    // The tile set comes before any painting, because choosing one sets the brush counts back to
    // 0.
    ChooseTileSet(1);
    ChooseBrush(1);
    // Each kind ends with a multiple of three: 6 cells of kind 1, 3 + 3 of kind 2 and 3 of kind 3,
    // 15 in all.
    for (auto [x, y] : {std::pair{1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2}, {3, 2}}) Paint(1, x, y);
    ChooseBrush(2);
    for (int y = 1; y <= 3; ++y) Paint(1, 4, y);
    for (int x = 1; x <= 3; ++x) Paint(2, x, 1);
    ChooseBrush(3);
    for (int x = 1; x <= 3; ++x) Paint(3, x, 1);
  }

  // Collects only the switched-on cells, since the others don't become tiles when the level is
  // saved.
  std::set<Placed> EditorTiles() {
    std::vector<Placed> out;
    for (auto& [layer, cells] : editor->AllIconInfoDic)
      for (auto* c : cells)
        if (c->IsSetIcon) {
          auto p = c->gameObject()->transform().localPosition();
          out.push_back({layer, c->X, c->Y, c->Type, p.x, p.y});
        }
    return Relative(out);
  }
  // Fills the fields in the same order as EditorTiles, but takes the position from each tile's
  // OriginParent.
  std::set<Placed> PuzzleTiles() {
    std::vector<Placed> out;
    for (auto* v : scene->BoardTiles()) {
      auto p = v->OriginParent->localPosition();
      out.push_back({v->Layer, v->Data.X, v->Data.Y, v->Type, p.x, p.y});
    }
    return Relative(out);
  }
  static std::set<Placed> Relative(std::vector<Placed> tiles) {
    // Sorting by key makes both boards measure from the same tile, for BuildLevel cell (1, 1) of
    // layer 1. Subtracting its position removes any difference in where the two boards sit on the
    // screen, while a difference in scale or shift between tiles still shows.
    std::sort(tiles.begin(), tiles.end());
    std::set<Placed> out;
    if (tiles.empty()) return out;
    const float x0 = tiles.front().px, y0 = tiles.front().py;
    for (auto t : tiles) {
      t.px -= x0;
      t.py -= y0;
      out.insert(t);
    }
    return out;
  }

  host::testing::TempDir dir_;
};

// Walks both sets in step, which works because they are ordered by the same key. The size check
// must come first: it returns from this helper on a mismatch, so j can't run past the end of b.
void ExpectSamePlaces(const std::set<Placed>& a, const std::set<Placed>& b) {
  ASSERT_EQ(a.size(), b.size());
  for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
    EXPECT_EQ(i->Key(), j->Key());
    EXPECT_NEAR(i->px, j->px, 1e-3) << "layer " << i->layer << " cell " << i->x << "," << i->y;
    EXPECT_NEAR(i->py, j->py, 1e-3) << "layer " << i->layer << " cell " << i->x << "," << i->y;
  }
}

TEST_F(EditorRoundTrip, ASavedLevelLoadsIntoTheSameBoardAndCanBeWon) {
  // The "levels" folder is not made here: the writer creates missing parent folders.
  const auto file = dir_.path() / "levels" / "Designed.json";
  editor->OpenLevelFile(file);
  BuildLevel();
  const auto built = EditorTiles();
  ASSERT_EQ(built.size(), 15u);
  // Starts after the building is done, so that what it captures comes from the save.
  host::LogCapture log;
  Press(editor->ccButton_Save_Button());
  ASSERT_FALSE(log.ContainsError("图元"));
  const std::string json = ReadFile(file);
  EXPECT_TRUE(log.Contains(json));  // the same record is in the log
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));

  std::string error;
  auto record = TripleTownData::Parse(json, error);
  ASSERT_TRUE(record) << error;
  EXPECT_TRUE(error.empty()) << error;
  EXPECT_EQ(record->LayerInfoList.size(), 3u);
  // Index 1 is layer 2, which took the arrow moves and the x shift; index 2 is layer 3 with the y
  // shift.
  EXPECT_EQ(record->LayerInfoList[1].offsetX, 1);
  EXPECT_EQ(record->LayerInfoList[1].offsetY, 1);
  EXPECT_EQ(record->LayerInfoList[1].LayerX, 1);
  EXPECT_EQ(record->LayerInfoList[2].LayerY, 1);
  EXPECT_EQ(record->Type, 1);

  // Loads the record parsed from the file, not the editor's own state, so anything lost in writing
  // or parsing shows up as a moved or absent tile.
  ASSERT_TRUE(Load(*record));
  ExpectSamePlaces(built, PuzzleTiles());
  auto plan = BoardSolver::Solve(PuzzleAutoplay::BoardOf(*scene));
  ASSERT_TRUE(plan);
  // The plan has one entry for each of the 15 tiles, so winning clears the whole board.
  EXPECT_EQ(plan->size(), 15u);
}

TEST_F(EditorRoundTrip, ReopeningASavedFileRestoresTheEditor) {
  const auto file = dir_.path() / "Reopened.json";
  editor->OpenLevelFile(file);
  BuildLevel();
  editor->TotalTypeNumber = 2;
  Press(editor->ccButton_Save_Button());
  // Tiles and offsets are copied before the unload, as the old editor can't be asked afterwards.
  const auto built = EditorTiles();
  const auto offsets = editor->LayerOffsetDic;

  // A fresh editor screen opening the file.
  engine().scenes().Unload(editor->gameObject()->scene());
  engine().Step();
  ASSERT_NE(engine().scenes().LoadAdditive(EditorController::kSceneName), nullptr);
  // The fixture's pointer still refers to the unloaded screen until it is set again here.
  editor = EditorController::Instance.get();
  ASSERT_NE(editor, nullptr);
  editor->OpenLevelFile(file);
  engine().Step();
  EXPECT_EQ(editor->TotalLayer, 3);
  EXPECT_EQ(editor->Type, 1);
  EXPECT_EQ(editor->TotalTypeNumber, 2);
  EXPECT_EQ(editor->ccText_TypeNumber_Text()->text(), "2");
  EXPECT_EQ(editor->LayerOffsetDic[2].X, offsets.at(2).X);
  EXPECT_EQ(editor->LayerOffsetDic[2].Y, offsets.at(2).Y);
  EXPECT_TRUE(editor->LayerFixOffsetDic[2].XBool);
  EXPECT_TRUE(editor->LayerFixOffsetDic[3].YBool);
  // Brush counts follow from the reopened cells: 6 of kind 1, and 3 + 3 of kind 2 across two
  // layers.
  EXPECT_EQ(editor->AllBrushIconDic[1]->Number, 6);
  EXPECT_EQ(editor->AllBrushIconDic[2]->Number, 6);
  // Index 2 is the button of layer 3, the last one in use; the button for layer 4 stays hidden.
  EXPECT_TRUE(editor->LayerButtonList[2]->gameObject()->activeSelf());
  EXPECT_FALSE(editor->LayerButtonList[3]->gameObject()->activeSelf());
  ExpectSamePlaces(built, EditorTiles());
  // Saving again gives the same record.
  const std::string first = ReadFile(file);
  Press(editor->ccButton_Save_Button());
  // Comparing the text also covers fields not checked one by one above: a value dropped on
  // reopening would change the second save.
  EXPECT_EQ(ReadFile(file), first);
}

TEST_F(EditorRoundTrip, AFileThatCannotBeOpenedIsToldOnScreenAndNeverOverwritten) {
  struct Case {
    const char* what;
    const char* text;  // nullptr: a folder in the file's place
    // The reason is expected word for word both in the log and in the on-screen message.
    const char* why;
  } cases[] = {
      {"no level", "not a level", "the level file is not a JSON object"},
      {"a layer off the board",
       R"({"Size":7,"ScaleRect":756,"LayerInfoList":[{"offsetX":46400,)"
       R"("IconDataList":[{"X":1,"Y":1}]}]})",
       "layer 1 offset (46400, 0) moves its tiles off the 7 x 7 board"},
      {"a folder", nullptr, "it is a folder"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto folder = dir_.path() / c.what;
    const auto file = folder / "Broken.json";
    // With no text, the path of Broken.json itself is created as a folder, so a folder stands
    // where the file should be.
    std::filesystem::create_directories(c.text ? folder : file);
    if (c.text) std::ofstream(file) << c.text;
    // Takes the first alternative name, so the editor has to move on to Broken-new2.json.
    std::ofstream(folder / "Broken-new.json") << "someone else's";
    // A fresh editor screen opening the file.
    engine().scenes().Unload(editor->gameObject()->scene());
    engine().Step();
    ASSERT_NE(engine().scenes().LoadAdditive(EditorController::kSceneName), nullptr);
    editor = EditorController::Instance.get();
    host::LogCapture log;
    editor->OpenLevelFile(file);
    engine().Step();
    EXPECT_TRUE(log.ContainsError("not opened: " + std::string(c.why)));
    EXPECT_EQ(editor->StatusText(), "Broken.json could not be opened (" + std::string(c.why) +
                                        ") and is left as it is. Save writes Broken-new2.json "
                                        "beside it.");
    EXPECT_EQ(editor->SaveFile(), folder / "Broken-new2.json");

    BuildLevel();
    Press(editor->ccButton_Save_Button());
    // Whatever stood at the path must survive the save: the same text, or still a folder.
    if (c.text) {
      EXPECT_EQ(ReadFile(file), c.text);
    } else {
      EXPECT_TRUE(std::filesystem::is_directory(file));
    }
    EXPECT_EQ(ReadFile(folder / "Broken-new.json"), "someone else's");
    std::string error;
    EXPECT_TRUE(TripleTownData::Parse(ReadFile(folder / "Broken-new2.json"), error)) << error;
    EXPECT_EQ(editor->StatusText(), "Saved to " + (folder / "Broken-new2.json").string());
    // Saving again replaces the editor's own file.
    Press(editor->ccButton_Save_Button());
    EXPECT_FALSE(std::filesystem::exists(folder / "Broken-new3.json"));
  }
}

TEST_F(EditorRoundTrip, SavesAndRefusalsAreToldOnScreen) {
  const auto file = dir_.path() / "Told.json";
  editor->OpenLevelFile(file);
  engine().Step();
  EXPECT_EQ(editor->StatusText(), "New level: Save writes " + file.string());
  MakeLayer(1, 2);
  Press(editor->ccButton_Save_Button());
  EXPECT_EQ(editor->StatusText(),
            "Not saved: the cell count (2) is not a multiple of 3 or leaves too few cells for the "
            "kinds (1)");
  EXPECT_FALSE(std::filesystem::exists(file));
  // A file that turned up meanwhile is not the editor's to replace.
  std::ofstream(file) << "made meanwhile";
  // Removes the two-cell layer, since BuildLevel counts on its own layers being numbered 1 to 3.
  Press(editor->ccButton_DeleteLayer_Button());
  BuildLevel();
  Press(editor->ccButton_Save_Button());
  EXPECT_EQ(ReadFile(file), "made meanwhile");
  EXPECT_EQ(editor->StatusText(), "Saved to " + (dir_.path() / "Told-new.json").string());
  // A layer moved off the board is no level the puzzle loads.
  SelectLayer(1);
  // Each press moves the layer one step, so its offset goes from (0, 0) to the (8, 0) named in the
  // message.
  for (int i = 0; i < 8; ++i) Press(editor->ccButton_Right_Button());
  host::LogCapture log;
  Press(editor->ccButton_Save_Button());
  EXPECT_TRUE(log.ContainsError("level not saved: layer 1 offset (8, 0)"));
  EXPECT_EQ(editor->StatusText(), "Not saved: layer 1 offset (8, 0) moves its cells off the board");
  // Other refusals too.
  for (int i = 0; i < 35; ++i) Press(editor->ccButton_CreateLayer_Button());
  EXPECT_EQ(editor->StatusText(), "35 layers at most: no layer made");
}

TEST(LevelFileWriter, ReplacesAWholeFileOrLeavesItAlone) {
  host::testing::TempDir dir;
  const auto file = dir.path() / "level.json";
  std::string error;
  ASSERT_TRUE(level_file_writer::Write(file, std::string(5000, 'a'), error)) << error;
  // The second text is far shorter than the first 5000 bytes, so any leftover tail of the old file
  // would show in the comparison.
  ASSERT_TRUE(level_file_writer::Write(file, "short", error)) << error;
  EXPECT_EQ(ReadFile(file), "short");
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "level.json.tmp"));
  // A target that cannot be replaced (a folder in its place) stays as it was.
  const auto folder = dir.path() / "taken";
  // The inner folder keeps the target from being empty, so a file can't be renamed over it, and
  // shows afterwards that its content is still there.
  std::filesystem::create_directories(folder / "inside");
  EXPECT_FALSE(level_file_writer::Write(folder, "x", error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(std::filesystem::is_directory(folder / "inside"));
  // A failed rename must also clear away the temporary file.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "taken.tmp"));
}

}  // namespace
