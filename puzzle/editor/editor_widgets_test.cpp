// The editor's widgets: cell clicks with Control and Shift, brushes, tile
// sets and layer buttons.
#include "framework/ui/tessel_atlas.h"
#include "puzzle/editor/testing/editor_fixture.h"

using namespace editor_testing;

namespace {

class EditorWidgets : public EditorRun {};

TEST_F(EditorWidgets, ControlClickSwitchesACellAndItsCounts) {
  MakeLayer(2, 2);
  // Lies outside the 2 x 2 block but still exists: a layer holds cells for the whole grid, of
  // which four are on here.
  EditorItemIcon* off = Cell(1, 5, 5);
  ASSERT_FALSE(off->IsSetIcon);
  EXPECT_EQ(editor->ccText_Show_Text()->text(), "原件数量:  4");
  auto* label = editor->LayerButtonList[0]->Text_Layer();
  EXPECT_EQ(label->text(), "层级1:4");

  // The two flags are Control and Shift. One switch must reach three places: the square's alpha,
  // the total and the layer button's label.
  Click(off, true, false);
  EXPECT_TRUE(off->IsSetIcon);
  EXPECT_FLOAT_EQ(off->Image_Icon()->color().a, 1.f);
  EXPECT_EQ(editor->ccText_Show_Text()->text(), "原件数量:  5");
  EXPECT_EQ(label->text(), "层级1:5");

  Click(off, true, false);
  EXPECT_FALSE(off->IsSetIcon);
  EXPECT_FLOAT_EQ(off->Image_Icon()->color().a, 0.f);
  EXPECT_EQ(editor->ccText_Show_Text()->text(), "原件数量:  4");
  EXPECT_EQ(label->text(), "层级1:4");

  // A click with no key held does nothing.
  Click(off, false, false);
  EXPECT_FALSE(off->IsSetIcon);
}

TEST_F(EditorWidgets, ShiftClickPaintsOnlySwitchedOnCells) {
  MakeLayer(1, 3);
  ChooseTileSet(1);
  ChooseBrush(5);
  EXPECT_EQ(editor->CurrentSelectType, 5);
  // Cell (1, 2) is outside the single row, so the brush leaves its kind at 0 and the count doesn't
  // move.
  Paint(1, 1, 2);  // off
  EXPECT_EQ(Cell(1, 1, 2)->Type, 0);
  EXPECT_EQ(editor->AllBrushIconDic[5]->Number, 0);
  Paint(1, 1, 1);
  Paint(1, 2, 1);
  EXPECT_EQ(Cell(1, 1, 1)->Type, 5);
  EXPECT_EQ(editor->AllBrushIconDic[5]->Number, 2);
  EXPECT_EQ(editor->AllBrushIconDic[5]->Text_Number()->text(), "2");
  EXPECT_EQ(Cell(1, 1, 1)->Image_ShowIcon()->sprite(),
            TesselAtlas::GetSprite(TesselAtlas::AtlasType::Tiles, "tile_season01_5"));
  EXPECT_TRUE(Cell(1, 1, 1)->ccShowIcon()->activeSelf());
  // Control and Shift together switch the cell on and paint it.
  Hold(host::ui::Key::LeftControl, true);
  // Control is held down separately while Click passes Shift, so the handler sees both. It
  // switches before it paints, which is why the off cell (3, 3) ends up on with kind 5 and the
  // count goes from 2 to 3.
  Click(Cell(1, 3, 3), false, true);
  Hold(host::ui::Key::LeftControl, false);
  EXPECT_TRUE(Cell(1, 3, 3)->IsSetIcon);
  EXPECT_EQ(Cell(1, 3, 3)->Type, 5);
  EXPECT_EQ(editor->AllBrushIconDic[5]->Number, 3);
}

TEST_F(EditorWidgets, ChoosingATileSetResetsBrushesAndShowsItsFaces) {
  MakeLayer(1, 3);
  ChooseTileSet(1);
  ChooseBrush(2);
  Paint(1, 1, 1);
  ASSERT_EQ(editor->AllBrushIconDic[2]->Number, 1);
  const host::Color red{1, 0, 0, 1};
  EXPECT_EQ(editor->AllBrushIconDic[2]->Image_BG()->color(), red);

  ChooseTileSet(3);
  EXPECT_EQ(editor->Type, 3);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(editor->AllNumberList[i]->Image_BG()->color(), i == 2 ? red : host::Color::White());
  for (auto& [key, brush] : editor->AllBrushIconDic) {
    EXPECT_EQ(brush->Image_BG()->color(), host::Color::White());
    // Counts restart at 0 although cell (1, 1) still holds kind 2.
    EXPECT_EQ(brush->Number, 0);
    EXPECT_EQ(brush->SelectType, key);
  }
  EXPECT_EQ(editor->CurrentSelectType, 3);
  // The cell keeps its kind and only the picture changes: set 3 and kind 2 give "tile_season03_2".
  EXPECT_EQ(Cell(1, 1, 1)->Image_ShowIcon()->sprite(),
            TesselAtlas::GetSprite(TesselAtlas::AtlasType::Tiles, "tile_season03_2"));
  // Kinds past the set's pictures show the editor's own sprite.
  EXPECT_EQ(editor->AllBrushIconDic[20]->Image_Icon()->sprite(),
            TesselAtlas::GetSprite(TesselAtlas::AtlasType::Editor, "BaseIcon_20"));
}

TEST_F(EditorWidgets, LayerButtonClickedTwiceEndsUnselected) {
  MakeLayer(7, 7);
  auto* button = editor->LayerButtonList[0];
  EXPECT_EQ(button->Layer, 1);
  SelectLayer(1);
  EXPECT_TRUE(button->SelectStatus);
  EXPECT_EQ(editor->CurrentSelectLayer, 1);
  // The extra parentheses are needed because the macro would otherwise split its arguments at the
  // commas inside the braces.
  EXPECT_EQ(button->Text_Layer()->color(), (host::Color{1, 0, 0, 1}));
  // Each click flips SelectStatus and the text takes its colour from it, so the second click
  // brings back white.
  SelectLayer(1);
  EXPECT_FALSE(button->SelectStatus);
  EXPECT_EQ(button->Text_Layer()->color(), host::Color::White());
}

TEST_F(EditorWidgets, ClearKindsEmptiesEveryCellAndTheTileSet) {
  MakeLayer(1, 3);
  ChooseTileSet(2);
  ChooseBrush(4);
  Paint(1, 1, 1);
  Paint(1, 2, 1);
  // Despite its name, this button clears: the tile set and painted kinds return to 0, the faces
  // are hidden and the counts restart.
  Press(editor->ccButton_NumberConfirm_Button());
  EXPECT_EQ(editor->Type, 0);
  EXPECT_EQ(Cell(1, 1, 1)->Type, 0);
  EXPECT_FALSE(Cell(1, 1, 1)->ccShowIcon()->activeSelf());
  EXPECT_EQ(editor->AllBrushIconDic[4]->Number, 0);
  // A brush keeps its own kind when its count is cleared, so it can be chosen again.
  EXPECT_EQ(editor->AllBrushIconDic[4]->SelectType, 4);
}

}  // namespace
