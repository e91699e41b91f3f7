/*
 * Links a brush to the editor: a click stores the brush's kind as the editor's current one and
 * moves the red mark to it, while the editor sets the count and asks for a redraw.
 */
#include "puzzle/editor/editor_brush_icon.h"

#include "puzzle/editor/editor_controller.h"
#include "puzzle/editor/editor_faces.h"

void EditorBrushIcon::OnFirstFrame() {
  if (auto* b = Button_Choose()) b->onClick.AddListener([this] { OnClickChoose(); });
}

void EditorBrushIcon::InitInfo(int type) {
  SelectType = type;
  Number = 0;
  if (auto* t = Text_Number()) t->SetText("0");
}

void EditorBrushIcon::RefreshImageIcon() {
  // With no editor the face comes from set 0.
  EditorController* editor = EditorController::Instance.get();
  if (auto* image = Image_Icon())
    image->SetSprite(editor_faces::Face(editor ? editor->Type : 0, SelectType));
  if (auto* t = Text_Number()) t->SetText(std::to_string(Number));
}

void EditorBrushIcon::SetBackground(bool chosen) {
  if (auto* bg = Image_BG()) bg->SetColor(chosen ? host::Color{1, 0, 0, 1} : host::Color::White());
}

void EditorBrushIcon::OnClickChoose() {
  EditorController* editor = EditorController::Instance.get();
  if (!editor) return;
  editor->CurrentSelectType = SelectType;
  // All brushes are cleared before this one is marked, so one at most stays red.
  for (auto& [key, brush] : editor->AllBrushIconDic)
    if (brush) brush->SetBackground(false);
  SetBackground(true);
}
