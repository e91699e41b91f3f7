/*
 * Makes a click on a set's button switch the whole editor to that art set, redrawing first the
 * brushes and then every cell in it.
 */
#include "puzzle/editor/editor_choose_number.h"

#include "puzzle/editor/editor_brush_icon.h"
#include "puzzle/editor/editor_controller.h"
#include "puzzle/editor/editor_item_icon.h"

void EditorChooseNumber::OnFirstFrame() {
  if (auto* b = Button_Number()) b->onClick.AddListener([this] { OnClickButton(); });
}

void EditorChooseNumber::InitChooseNumberInfo(int number) {
  if (auto* t = Text_Number()) t->SetText(std::to_string(number));
  Type = number;
}

void EditorChooseNumber::SetBackground(bool chosen) {
  if (auto* bg = Image_BG()) bg->SetColor(chosen ? host::Color{1, 0, 0, 1} : host::Color::White());
}

void EditorChooseNumber::OnClickButton() {
  EditorController* editor = EditorController::Instance.get();
  if (!editor) return;
  editor->EndPreview();
  for (auto* number : editor->AllNumberList)
    if (number) number->SetBackground(false);
  for (auto& [key, brush] : editor->AllBrushIconDic)
    if (brush) brush->SetBackground(false);
  SetBackground(true);
  // Type has to change before the redraws, because the brushes read the editor's Type when they
  // pick their face.
  editor->Type = Type;
  editor->ChangeTypeTo(Type);
  for (auto& [layer, cells] : editor->AllIconInfoDic)
    for (auto* cell : cells)
      if (cell) cell->RefreshIconPic();
}
