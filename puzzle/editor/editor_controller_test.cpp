// The editor's layers, cover marks, preview and save checks.
#include <cmath>

#include "core/services/game_manager.h"
#include "puzzle/editor/testing/editor_fixture.h"

using namespace editor_testing;

namespace {

// Drives the editor through its buttons, keys and cell clicks, then reads back its maps, cell
// states, positions and log. MakeLayer takes the rows first and the columns second. The first
// group covers layers, moves, cover marks and the preview; the EditorSave group covers the count
// checks and the record. Expected positions follow from 108 units per cell, 54 per half cell and
// 13 per layer of shift.
class EditorLayers : public EditorRun {};

int SwitchedOn(EditorController* e, int layer) {
  return e->GetLayerCount(layer);
}

TEST_F(EditorLayers, NewLayersSwitchOnTheirBottomLeftBlock) {
  Press(editor->ccButton_CreateLayer_Button());  // the defaults: 7 x 7 on a 7 grid
  EXPECT_EQ(SwitchedOn(editor, 1), 49);
  MakeLayer(2, 5);
  EXPECT_EQ(SwitchedOn(editor, 2), 10);
  // The count of 10 would also come out with rows and columns swapped; this check ties the first
  // count to Y and the second to X.
  for (auto* c : editor->AllIconInfoDic[2]) EXPECT_EQ(c->IsSetIcon, c->Y <= 2 && c->X <= 5);
  EXPECT_EQ(editor->TotalLayer, 2);
  // The cells of the first row sit 108 apart; layer 2 lies over layer 1.
  auto p11 = Cell(2, 1, 1)->gameObject()->transform().localPosition();
  auto p21 = Cell(2, 2, 1)->gameObject()->transform().localPosition();
  EXPECT_FLOAT_EQ(p21.x - p11.x, 108.f);
  // A new layer lies exactly over the one below, since the 13-unit shift comes only from the shift
  // buttons.
  EXPECT_EQ(p11, Cell(1, 1, 1)->gameObject()->transform().localPosition());
  // The size controls are hidden while a layer exists, the shift controls shown from layer 2.
  EXPECT_FALSE(editor->ccButton_AddSize()->parent()->activeSelf());
  EXPECT_TRUE(editor->ccButton_OffsetX()->activeSelf());
}

TEST_F(EditorLayers, CountsOutsideTheGridAreRefused) {
  host::LogCapture log;
  editor->ccText_Size_Text()->SetText("5");
  // Six rows do not fit a grid of 5, while 3 columns do, so one bad count is enough to refuse the
  // layer.
  MakeLayer(6, 3);
  EXPECT_TRUE(log.ContainsError("数据有错x:6y:3"));
  EXPECT_EQ(editor->TotalLayer, 0);
  // The typed size is kept although the layer was refused, because CreateLayer adopts it before
  // checking the counts.
  EXPECT_EQ(GameManager::Instance().SCALE_TILE, 5);
}

TEST_F(EditorLayers, GridSizeStaysWithinWhatThePuzzleLoads) {
  // Starting one below the limit, the first press reaches it and the second must have no effect.
  editor->ccText_Size_Text()->SetText(std::to_string(TripleTownData::kMaxSize - 1));
  Press(editor->ccButton_AddSize_Button());
  Press(editor->ccButton_AddSize_Button());
  EXPECT_EQ(editor->ccText_Size_Text()->text(), std::to_string(TripleTownData::kMaxSize));
  editor->ccText_Size_Text()->SetText("1");
  Press(editor->ccButton_MinusSize_Button());
  EXPECT_EQ(editor->ccText_Size_Text()->text(), "1");
  // Typing "1" into the text does not touch the shared grid size, and the refused step down must
  // not write it either, so it still holds the limit from the presses before.
  EXPECT_EQ(GameManager::Instance().SCALE_TILE, TripleTownData::kMaxSize);
}

TEST_F(EditorLayers, TheBlockCountersStayFromZeroToTheGridSize) {
  const int grid = GameManager::Instance().SCALE_TILE;  // 7, and both counters start at 7
  Press(editor->ccButton_AddX_Button());
  Press(editor->ccButton_AddY_Button());
  EXPECT_EQ(editor->ccText_Scale_X_Text()->text(), std::to_string(grid));
  EXPECT_EQ(editor->ccText_Scale_Y_Text()->text(), std::to_string(grid));
  // This presses once more than the grid size, 8 times on a 7 grid, so the last press meets a
  // counter already at 0.
  for (int i = 0; i <= grid; ++i) Press(editor->ccButton_MinusX_Button());
  Press(editor->ccButton_MinusY_Button());
  EXPECT_EQ(editor->ccText_Scale_X_Text()->text(), "0");
  EXPECT_EQ(editor->ccText_Scale_Y_Text()->text(), std::to_string(grid - 1));
  // One step up from the floor must give 1, which shows that the extra press was not counted below
  // zero.
  Press(editor->ccButton_AddX_Button());
  EXPECT_EQ(editor->ccText_Scale_X_Text()->text(), "1");
}

TEST_F(EditorLayers, ThirtyFiveLayersAtMostAndOnlyTheTopIsDeleted) {
  host::LogCapture log;
  // The 36th call has no room left and must leave the count at 35.
  for (int i = 0; i < 36; ++i) MakeLayer(1, 1);
  EXPECT_EQ(editor->TotalLayer, 35);
  EXPECT_TRUE(log.ContainsError("层级已满不能创建"));
  Press(editor->ccButton_DeleteLayer_Button());
  EXPECT_EQ(editor->TotalLayer, 34);
  EXPECT_FALSE(editor->AllIconInfoDic.contains(35));
  // Index 34 is the button of layer 35, since the list starts at 0.
  EXPECT_FALSE(editor->LayerButtonList[34]->gameObject()->activeSelf());
  EXPECT_TRUE(editor->LayerButtonList[33]->gameObject()->activeSelf());
}

TEST_F(EditorLayers, SelectedLayersMoveByHalfCellsAndTheTopShifts) {
  MakeLayer(1, 1);
  MakeLayer(1, 1);
  auto start = Cell(2, 1, 1)->gameObject()->transform().localPosition();
  SelectLayer(2);
  Press(editor->ccButton_Right_Button());
  Press(editor->ccButton_UP_Button());
  Press(editor->ccButton_UP_Button());
  // Offsets count half cells: one press to the right gives 1 and two presses up give 2.
  EXPECT_EQ(editor->LayerOffsetDic[2].X, 1);
  EXPECT_EQ(editor->LayerOffsetDic[2].Y, 2);
  EXPECT_EQ(editor->LayerOffsetDic[1].X, 0);
  Press(editor->ccButton_OffsetX_Button());
  EXPECT_TRUE(editor->LayerFixOffsetDic[2].XBool);
  auto now = Cell(2, 1, 1)->gameObject()->transform().localPosition();
  // Half a cell right is 54, and the X shift takes 13 back for the single layer below, leaving 41.
  EXPECT_FLOAT_EQ(now.x - start.x, 54.f - 13.f);
  EXPECT_FLOAT_EQ(now.y - start.y, 108.f);
  Press(editor->ccButton_OffsetX_Button());
  EXPECT_FALSE(editor->LayerFixOffsetDic[2].XBool);
  // A second press undoes just the shift; the half-cell move stays.
  EXPECT_FLOAT_EQ(Cell(2, 1, 1)->gameObject()->transform().localPosition().x - start.x, 54.f);
}

TEST_F(EditorLayers, CoverMarksFollowTheDistanceBetweenCells) {
  struct Case {
    // Offsets are in half cells: 1 moves the upper cell by 54, so it still overlaps the lower one,
    // while 2 moves it by a whole cell of 108 and leaves the lower one free.
    int ox, oy;
    bool covered;
  };
  // Layer 2 holds one cell over (3, 3) of layer 1, offset by (ox, oy) half cells.
  for (Case c : {Case{1, 0, true}, Case{2, 0, false}, Case{1, 1, true}, Case{0, 0, true}}) {
    // Two deletions clear the layers of the previous case. In the first round there are none, and
    // the presses do nothing.
    Press(editor->ccButton_DeleteLayer_Button());
    Press(editor->ccButton_DeleteLayer_Button());
    // A layer made with zero counts still has all its cells, switched off, so one click leaves
    // exactly one tile on it.
    MakeLayer(0, 0);
    Click(Cell(1, 3, 3), true, false);
    MakeLayer(0, 0);
    Click(Cell(2, 3, 3), true, false);
    SelectLayer(2);
    for (int i = 0; i < c.ox; ++i) Press(editor->ccButton_Right_Button());
    for (int i = 0; i < c.oy; ++i) Press(editor->ccButton_UP_Button());
    SelectLayer(2);
    Press(editor->ccButton_ReBuild_Button());
    // A covered cell is one whose button cannot be pressed.
    EXPECT_EQ(Cell(1, 3, 3)->Button_Select()->interactable(), !c.covered)
        << "offset " << c.ox << ", " << c.oy;
  }
}

TEST_F(EditorLayers, AHigherLayerCoversThroughAnEmptyOne) {
  MakeLayer(1, 1);
  // The middle layer has no cell switched on, so only the third layer can cover the first. A rule
  // that compared just neighbouring layers would fail here.
  MakeLayer(0, 0);
  MakeLayer(1, 1);
  Press(editor->ccButton_ReBuild_Button());
  EXPECT_FALSE(Cell(1, 1, 1)->Button_Select()->interactable());
  // The preview resets colours to white before it marks covered cells, so the darker value must
  // survive.
  EXPECT_EQ(Cell(1, 1, 1)->Image_Icon()->color().r, 0.5f);
}

TEST_F(EditorLayers, PreviewDealsSwitchedOnCellsInThreesAndHidesOffCellsOnlyForAWhile) {
  MakeLayer(2, 6);  // 12 cells
  editor->ccText_TypeNumber_Text()->SetText("2");
  Press(editor->ccButton_ReBuild_Button());
  int ones = 0, twos = 0;
  for (auto* c : editor->AllIconInfoDic[1]) {
    if (!c->IsSetIcon) {
      EXPECT_EQ(c->Type, 0);
      EXPECT_FALSE(c->gameObject()->activeSelf());
      continue;
    }
    ones += c->Type == 1;
    twos += c->Type == 2;
  }
  // 12 cells make four runs of three, dealt in turn to 2 kinds, so each gets two runs. The shuffle
  // changes where they land, not how many there are.
  EXPECT_EQ(ones, 6);
  EXPECT_EQ(twos, 6);
  EXPECT_TRUE(editor->Previewing());
  // Holding Control to switch cells brings the hidden ones back.
  Hold(host::ui::Key::LeftControl, true);
  EXPECT_FALSE(editor->Previewing());
  EXPECT_TRUE(Cell(1, 7, 7)->gameObject()->activeSelf());
  // Cell (7, 7) was off and hidden by the preview, so it can be pressed and switched on only after
  // the preview has ended.
  Cell(1, 7, 7)->Button_Select()->Press();
  Hold(host::ui::Key::LeftControl, false);
  EXPECT_TRUE(Cell(1, 7, 7)->IsSetIcon);
}

TEST_F(EditorLayers, QHidesTheSelectedLayersAndShowsThemAgain) {
  MakeLayer(1, 1);
  MakeLayer(1, 1);
  SelectLayer(2);
  auto* container = editor->TransLayerList[1]->gameObject();
  Hold(host::ui::Key::Q, true);
  // Letting go of the key between presses makes the next one count as a new press.
  Hold(host::ui::Key::Q, false);
  EXPECT_FALSE(container->activeSelf());
  // Layer 1 was not selected, so its container must stay visible.
  EXPECT_TRUE(editor->TransLayerList[0]->gameObject()->activeSelf());
  Hold(host::ui::Key::Q, true);
  Hold(host::ui::Key::Q, false);
  EXPECT_TRUE(container->activeSelf());
}

class EditorSave : public EditorRun {};

TEST_F(EditorSave, TheKindCountMustLeaveRoomForThrees) {
  host::LogCapture log;
  // 6 rows of 7 make 42 cells, and the click below takes one away.
  MakeLayer(6, 7);
  Click(Cell(1, 7, 6), true, false);  // 41 cells
  Press(editor->ccButton_Save_Button());
  EXPECT_TRUE(log.ContainsError("原件数量不是3的倍数或者配置种类过多无法生成"));
  Click(Cell(1, 6, 6), true, false);  // 40
  Click(Cell(1, 5, 6), true, false);  // 39
  Click(Cell(1, 4, 6), true, false);  // 38
  // Clicking the same cell again switches it back on, which brings the count to 39.
  Click(Cell(1, 4, 6), true, false);  // 39
  MakeLayer(3, 3);                    // 48
  // 48 cells hold 16 threes, and the kind count must be below that, so 16 is refused and 15
  // passes.
  editor->TotalTypeNumber = 16;
  log.Clear();
  Press(editor->ccButton_Save_Button());
  EXPECT_TRUE(log.ContainsError("原件数量不是3的倍数或者配置种类过多无法生成"));
  editor->TotalTypeNumber = 15;
  // The log is cleared so that the refusals before do not count against this save.
  log.Clear();
  Press(editor->ccButton_Save_Button());
  EXPECT_FALSE(log.ContainsError("原件数量不是3的倍数"));
  EXPECT_TRUE(log.Contains("保存"));
}

TEST_F(EditorSave, PaintedCountsMustComeInThreesAndCoverEveryCell) {
  host::LogCapture log;
  MakeLayer(1, 7);
  MakeLayer(1, 2);  // 9 cells
  ChooseTileSet(2);
  ChooseBrush(1);
  for (int x = 1; x <= 6; ++x) Paint(1, x, 1);
  ChooseBrush(2);
  // Brush 2 paints one cell on layer 1 and two on layer 2. Its three count together, because brush
  // totals run over all layers.
  Paint(1, 7, 1);
  Paint(2, 1, 1);
  Paint(2, 2, 1);
  Press(editor->ccButton_Save_Button());
  // Both brush errors contain this word, so one check rules out either.
  EXPECT_FALSE(log.ContainsError("图元"));
  EXPECT_EQ(editor->_TripleTownData.Type, 2);
  // One cell unpainted: the brush totals no longer match.
  Press(editor->ccButton_CreateLayer_Button());
  Press(editor->ccButton_DeleteLayer_Button());
  // The brushes still paint 6 and 3, each a multiple of 3, but their sum of 9 falls short of the
  // 12 cells, so only the total fails.
  MakeLayer(1, 3);  // 12 cells, 3 unpainted
  log.Clear();
  Press(editor->ccButton_Save_Button());
  EXPECT_TRUE(log.ContainsError("图元数目不是3的倍数或者总数对应不上"));
  // A brush count off three fails with both lines.
  ChooseBrush(2);
  // This brings brush 2 to 4 cells, so its own check fails before the totals are compared.
  Paint(3, 1, 1);
  log.Clear();
  Press(editor->ccButton_Save_Button());
  EXPECT_TRUE(log.ContainsError("图元数目不是3的倍数无法保存"));
  EXPECT_TRUE(log.ContainsError("图元数目不是3的倍数或者总数对应不上"));
}

TEST_F(EditorSave, IdsRunOnAcrossLayers) {
  MakeLayer(1, 3);
  MakeLayer(1, 3);
  Press(editor->ccButton_Save_Button());
  const auto& layers = editor->_TripleTownData.LayerInfoList;
  ASSERT_EQ(layers.size(), 2u);
  std::vector<int> ids;
  for (const auto& l : layers)
    for (const auto& c : l.IconDataList) ids.push_back(c.Id);
  // The second layer goes on from 3 and does not start again at 0.
  EXPECT_EQ(ids, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(editor->_TripleTownData.Size, 7);
  EXPECT_EQ(editor->_TripleTownData.ScaleRect, 756);
  // The extent is measured between cell centres, so three cells in a row span two steps of 108.
  EXPECT_FLOAT_EQ(editor->_TripleTownData.X, 216.f);
  EXPECT_EQ(editor->_TripleTownData.Type, 0);
}

}  // namespace
