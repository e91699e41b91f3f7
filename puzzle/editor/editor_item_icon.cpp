/*
 * Keeps one cell's on/off state and painted kind, shown by the square's alpha and the child's
 * sprite. Init sets both; later clicks change them as the shared EditorController's ChangeSymbol
 * and BrushSymbol flags say. Each change is stored before the controller is asked to recount.
 */
#include "puzzle/editor/editor_item_icon.h"

#include "puzzle/editor/editor_controller.h"
#include "puzzle/editor/editor_faces.h"
#include "puzzle/editor/layer_button.h"

void EditorItemIcon::OnFirstFrame() {
  if (auto* b = Button_Select()) b->onClick.AddListener([this] { OnClickSelect(); });
}

void EditorItemIcon::SetIconAlpha(float alpha) {
  if (auto* image = Image_Icon()) image->SetAlpha(alpha);
}

void EditorItemIcon::Init(int x, int y, int layer, int type, bool select) {
  X = x;
  Y = y;
  Layer = layer;
  Type = type;
  IsSetIcon = select;
  SetIconAlpha(select ? 1.f : 0.f);
  // Type 0 leaves the face untouched; hiding one shown earlier is left to SetBaseIcon.
  if (Type > 0) {
    if (auto* face = ccShowIcon()) face->SetActive(true);
    RefreshIconPic();
  }
}

void EditorItemIcon::OnClickSelect() {
  EditorController* editor = EditorController::Instance.get();
  if (!editor) return;
  if (editor->ChangeSymbol) {
    IsSetIcon = !IsSetIcon;
    SetIconAlpha(IsSetIcon ? 1.f : 0.f);
    editor->ShowCalculTotalIcon();
    // Layers count from 1 and buttons from 0. Layer 0 would wrap to a huge index, which both tests
    // below reject.
    std::size_t index = static_cast<std::size_t>(Layer - 1);
    if (Layer >= 1 && index < editor->LayerButtonList.size())
      if (auto* button = editor->LayerButtonList[index]) button->UpdateShowInfo();
  }
  // Tested after the switch: with both flags set, an off cell is turned on and painted, while a
  // lit one is turned off and not painted.
  if (editor->BrushSymbol && IsSetIcon) {
    if (auto* face = ccShowIcon()) face->SetActive(true);
    Type = editor->CurrentSelectType;
    if (auto* image = Image_ShowIcon()) image->SetSprite(editor_faces::Face(editor->Type, Type));
    editor->RefreshBrushCount();
  }
}

void EditorItemIcon::Mask(bool canClick) {
  if (auto* b = Button_Select()) b->SetInteractable(canClick);
  // A switched-off cell stays clear: the mark shows only on cells that are tiles.
  host::Color c = canClick ? host::Color::White() : host::Color{0.5f, 0.5f, 0.5f, 1.f};
  // SetColor replaces the alpha too, so it is worked out again from the cell's state.
  c.a = IsSetIcon ? 1.f : 0.f;
  if (auto* image = Image_Icon()) image->SetColor(c);
}

void EditorItemIcon::ShowIcon() {
  auto* face = ccShowIcon();
  if (face && !face->activeSelf()) face->SetActive(true);
  if (auto* image = Image_ShowIcon()) image->SetSprite(editor_faces::Preview(IconName, Type));
}

void EditorItemIcon::RefreshIconPic() {
  EditorController* editor = EditorController::Instance.get();
  if (auto* image = Image_ShowIcon())
    image->SetSprite(editor_faces::Face(editor ? editor->Type : 0, Type));
}

void EditorItemIcon::SetBaseIcon() {
  if (auto* face = ccShowIcon()) face->SetActive(false);
}

void EditorItemIcon::ShowEmptyIcon() {
  SetIconAlpha(0.2f);
}

void EditorItemIcon::HideEmptyIcon() {
  SetIconAlpha(1.f);
}
