#pragma once
// Fixtures of the editor's tests (header only): the editor's scene loaded
// beside the puzzle scene, driven by its own buttons, cell clicks with the
// keys held, and the level record it saves.
#include <gtest/gtest.h>

#include <string>

#include "host/log.h"
#include "host/testing/test_support.h"
#include "host/ui/input.h"
#include "host/ui/ui_system.h"
#include "puzzle/editor/editor_brush_icon.h"
#include "puzzle/editor/editor_choose_number.h"
#include "puzzle/editor/editor_components.h"
#include "puzzle/editor/editor_controller.h"
#include "puzzle/editor/editor_item_icon.h"
#include "puzzle/editor/layer_button.h"
#include "puzzle/testing/puzzle_fixture.h"

namespace editor_testing {

class EditorRun : public puzzle_testing::PuzzleRun {
 protected:
  void SetUp() override {
    PuzzleRun::SetUp();
    RegisterEditorComponents();
    ASSERT_NE(engine().scenes().LoadAdditive(EditorController::kSceneName), nullptr);
    editor = EditorController::Instance.get();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->Ready());
    engine().Step();
  }

  // Presses a button of the screen as the player would.
  void Press(host::ui::Button* button) {
    ASSERT_NE(button, nullptr);
    button->Press();
    engine().Step();
  }
  void SetText(host::ui::Text* text, const std::string& value) { text->SetText(value); }

  void Hold(host::ui::Key key, bool down) {
    auto& events = host::ui::UiSystem::Of(engine()).events();
    if (down) events.QueueKeyDown(key);
    else events.QueueKeyUp(key);
    engine().Step();
  }
  EditorItemIcon* Cell(int layer, int x, int y) {
    for (auto* c : editor->AllIconInfoDic[layer])
      if (c->X == x && c->Y == y) return c;
    return nullptr;
  }
  // A click on a cell with Control and/or Shift held.
  void Click(EditorItemIcon* cell, bool control, bool shift) {
    ASSERT_NE(cell, nullptr);
    if (control) Hold(host::ui::Key::LeftControl, true);
    if (shift) Hold(host::ui::Key::LeftShift, true);
    cell->Button_Select()->Press();
    if (control) Hold(host::ui::Key::LeftControl, false);
    if (shift) Hold(host::ui::Key::LeftShift, false);
    engine().Step();
  }
  // A new layer with the block of rows x columns switched on.
  void MakeLayer(int rows, int cols) {
    editor->ccText_Scale_X_Text()->SetText(std::to_string(rows));
    editor->ccText_Scale_Y_Text()->SetText(std::to_string(cols));
    Press(editor->ccButton_CreateLayer_Button());
  }
  void ChooseTileSet(int set) { Press(editor->AllNumberList.at(set - 1)->Button_Number()); }
  void ChooseBrush(int kind) { Press(editor->AllBrushIconDic.at(kind)->Button_Choose()); }
  void Paint(int layer, int x, int y) { Click(Cell(layer, x, y), false, true); }
  void SelectLayer(int layer) { Press(editor->LayerButtonList.at(layer - 1)->_Button()); }

  EditorController* editor = nullptr;
};

}  // namespace editor_testing
