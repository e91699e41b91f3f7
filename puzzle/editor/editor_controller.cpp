/*
 * Runs the level editor's screen: checks that the scene has what it needs, connects the buttons,
 * and keeps the counters, grid size, tile sets and brushes in step with the painted cells. OnWake
 * does the check and stores the result in ready_, and the first-frame and per-frame methods do
 * nothing when it failed. That is why most handlers use scene nodes without testing them. The
 * cells in AllIconInfoDic are the shared state from which the totals and brush counts are worked
 * out, and the grid size lives in GameManager's SCALE_TILE.
 */
#include "puzzle/editor/editor_controller.h"

#include <charconv>
#include <initializer_list>

#include "core/services/game_manager.h"
#include "host/game_object.h"
#include "host/log.h"
#include "host/ui/input.h"
#include "puzzle/editor/editor_brush_icon.h"
#include "puzzle/editor/editor_choose_number.h"
#include "puzzle/editor/editor_item_icon.h"
#include "puzzle/editor/layer_button.h"

// The first controller to wake becomes Instance, and a later one does not replace it. After a
// failed check nothing else is set up.
void EditorController::OnWake() {
  if (!Instance) Instance = this;
  ready_ = CheckScene();
  if (!ready_) return;
  StartEditor = true;
  _TripleTownData = TripleTownData{};
  ccObj_Text()->SetActive(true);
  InitAppointLayerCount();
  ShowCalculTotalIcon();
  // The number and its label start out equal; OnClickAdd and OnClickMinus change the number and
  // write the label from it.
  TotalTypeNumber = 1;
  ccText_TypeNumber_Text()->SetText("1");
}

void EditorController::OnShown() {
  StartEditor = false;
}

void EditorController::OnDestroyed() {
  // Only the registered controller clears Instance, so destroying a second one leaves the first
  // reachable.
  if (Instance.get() == this) Instance.reset();
}

// Works in two passes and logs everything that is wrong, not just the first thing: first the
// objects by name, then the components on them.
bool EditorController::CheckScene() {
  static const std::initializer_list<const char*> kNames = {
      "Button_Save",        "Button_Undo",
      "Button_ReBuild",     "Button_Cheating",
      "Button_Loading",     "Button_Delete",
      "Rect_BgScale",       "Rect_PointScale",
      "Button_CreateLayer", "Button_CreateEmptyLayer",
      "Button_DeleteLayer", "Button_Add",
      "Button_Minus",       "Button_UP",
      "Button_Down",        "Button_Left",
      "Button_Right",       "Button_HideShowEmptyLayer",
      "Button_OffsetX",     "Button_OffsetY",
      "Button_OffsetSave",  "Button_AddX",
      "Button_MinusX",      "Button_AddY",
      "Button_MinusY",      "Button_AddSize",
      "Button_MinusSize",   "Button_TypeAdd",
      "Button_TypeMinus",   "Button_NumberConfirm",
      "Text_Scale_X",       "Text_Scale_Y",
      "Text_Size",          "Text_TypeNumber",
      "Text_Show",          "Text_Status",
      "Obj_Text",           "Obj_Mask",
      "Obj_Style",          "Item_Model",
      "EBI_Model",          "ECN_Model",
      "Model_ObjLayer",     "Model_LayerButton"};
  bool all = true;
  for (const char* name : kNames) {
    if (child_accessor::FindNode(*this, name)) continue;
    host::Log::Error(std::string("level editor not made: its scene has no object \"") + name +
                     "\"");
    all = false;
  }
  // The second pass calls through these nodes without null tests, so it may run only when all of
  // them exist.
  if (!all) return false;
  auto need = [&](bool ok, const std::string& what) {
    if (!ok) host::Log::Error("level editor not made: " + what);
    // The message is logged before the result is combined, so each later problem is still reported
    // after a first failure.
    all = all && ok;
  };
  for (auto* t : {ccText_Scale_X_Text(), ccText_Scale_Y_Text(), ccText_Size_Text(),
                  ccText_TypeNumber_Text(), ccText_Show_Text(), ccText_Status_Text()})
    need(t != nullptr, "one of its counters or its status line has no Text");
  need(ccItem_Model()->GetComponent<EditorItemIcon>() != nullptr,
       "Item_Model has no EditorItemIcon");
  need(ccEBI_Model()->GetComponent<EditorBrushIcon>() != nullptr,
       "EBI_Model has no EditorBrushIcon");
  need(ccECN_Model()->GetComponent<EditorChooseNumber>() != nullptr,
       "ECN_Model has no EditorChooseNumber");
  need(ccModel_LayerButton()->GetComponent<LayerButton>() != nullptr,
       "Model_LayerButton has no LayerButton");
  // SetSizeControlsShown hides the size controls through this parent.
  need(ccButton_AddSize()->parent() != nullptr, "Button_AddSize has no parent");
  return all;
}

// Runs once, from OnFirstFrame; a second run would add each handler again and make one click act
// twice.
void EditorController::BindButtons() {
  auto bind = [](host::ui::Button* button, auto handler) {
    // CheckScene proves that the objects exist, not that they carry a Button, so a missing one is
    // skipped here.
    if (button) button->onClick.AddListener(handler);
  };
  bind(ccButton_Save_Button(), [this] { OnClickSave(); });
  bind(ccButton_Undo_Button(), [this] { OnClickUndo(); });
  bind(ccButton_ReBuild_Button(), [this] { OnClickReBuild(); });
  bind(ccButton_Cheating_Button(), [this] { OnClickCheating(); });
  bind(ccButton_CreateLayer_Button(), [this] { OnClickCreateLayer(); });
  bind(ccButton_CreateEmptyLayer_Button(), [this] { OnClickCreateEmptyLayer(); });
  bind(ccButton_DeleteLayer_Button(), [this] { OnClickDeleteLayer(); });
  bind(ccButton_Loading_Button(), [this] { OnClickLoading(); });
  bind(ccButton_Delete_Button(), [this] { OnClickDelete(); });
  bind(ccButton_Add_Button(), [this] { OnClickAdd(); });
  bind(ccButton_Minus_Button(), [this] { OnClickMinus(); });
  bind(ccButton_UP_Button(), [this] { OnClickUP(); });
  bind(ccButton_Down_Button(), [this] { OnClickDown(); });
  bind(ccButton_Left_Button(), [this] { OnClickLeft(); });
  bind(ccButton_Right_Button(), [this] { OnClickRight(); });
  bind(ccButton_OffsetX_Button(), [this] { OnClickOffsetX(); });
  bind(ccButton_OffsetY_Button(), [this] { OnClickOffsetY(); });
  bind(ccButton_OffsetSave_Button(), [this] { OnClickOffsetSave(); });
  bind(ccButton_AddX_Button(), [this] { OnClickAddX(); });
  bind(ccButton_MinusX_Button(), [this] { OnClickMinusX(); });
  bind(ccButton_AddY_Button(), [this] { OnClickAddY(); });
  bind(ccButton_MinusY_Button(), [this] { OnClickMinusY(); });
  bind(ccButton_AddSize_Button(), [this] { OnClickAddSize(); });
  bind(ccButton_MinusSize_Button(), [this] { OnClickMinusSize(); });
  bind(ccButton_TypeAdd_Button(), [this] { OnClickTypeAdd(); });
  bind(ccButton_TypeMinus_Button(), [this] { OnClickTypeMinus(); });
  bind(ccButton_NumberConfirm_Button(), [this] { OnClickNumberConfirm(); });
}

void EditorController::OnFirstFrame() {
  if (!ready_) return;
  BindButtons();
  TotalLayer = 0;
  for (auto* button : LayerButtonList)
    if (button) button->gameObject()->SetActive(false);
  ccText_Scale_X_Text()->SetText("7");
  ccText_Scale_Y_Text()->SetText("7");
  // The grid size comes from the label, or is 7 when the label holds no number. It is set before
  // the saved state is restored.
  GameManager::Instance().SCALE_TILE = TextNumber(ccText_Size_Text(), 7);
  firstFrameDone_ = true;
  RestoreFromFile();
}

void EditorController::OnFrame() {
  if (!ready_) return;
  using host::ui::Input;
  using host::ui::Key;
  // These two follow the key for as long as it is held, while the GetKeyDown tests below fire once
  // per press.
  ChangeSymbol = Input::GetKey(Key::LeftControl);
  BrushSymbol = Input::GetKey(Key::LeftShift);
  // Holding Control to switch cells brings back the cells the preview hid.
  if (Input::GetKeyDown(Key::LeftControl)) EndPreview();
  if (Input::GetKeyDown(Key::Q)) {
    // QHideSymbol remembers which half of the toggle is next: the first press of Q hides the empty
    // layers, the second shows them.
    if (!QHideSymbol) {
      OnClickHideEmptyLayer();
      QHideSymbol = true;
    } else {
      OnClickShowEmptyLayer();
      QHideSymbol = false;
    }
  }
}

// --- Small helpers -------------------------------------------------------------

int EditorController::TextNumber(host::ui::Text* text, int fallback) {
  // Accepts the text only if all of it is a number that fits an int. "12" gives 12, while an empty
  // text, "12x" or a value too large gives the fallback.
  if (!text) return fallback;
  const std::string& s = text->text();
  int value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  return ec == std::errc() && end == s.data() + s.size() ? value : fallback;
}

void EditorController::SetTextNumber(host::ui::Text* text, int value) {
  if (text) text->SetText(std::to_string(value));
}

void EditorController::SetSizeControlsShown(bool shown) {
  // Hides the group as a whole, including anything else that sits under the same parent.
  if (auto* parent = ccButton_AddSize()->parent()) parent->SetActive(shown);
}

void EditorController::SetOffsetControlsShown(bool shown) {
  ccButton_OffsetX()->SetActive(shown);
  ccButton_OffsetY()->SetActive(shown);
  ccButton_OffsetSave()->SetActive(shown);
  ccObj_Mask()->SetActive(shown);
}

host::Color EditorController::Tint(int layer) {
  static const host::Color kTints[7] = {{1, 1, 1, 1}, {1, 0.92f, 0.016f, 1}, {1, 0, 0, 1},
                                        {1, 0, 1, 1}, {0.5f, 0.5f, 0.5f, 1}, {0, 1, 0, 1},
                                        {0, 1, 1, 1}};
  // The colours repeat every seven layers: 1 and 8 both get index 0. C++ keeps the sign in a
  // remainder, so 7 is added to keep the index valid: layer 0 gives -1 + 7 = 6.
  return kTints[((layer - 1) % 7 + 7) % 7];
}

// --- Buttons that only log ---------------------------------------------------------

void EditorController::OnClickUndo() {
  host::Log::Info("撤销");
}
void EditorController::OnClickCheating() {
  host::Log::Info("提示");
}
void EditorController::OnClickLoading() {
  host::Log::Info("加载");
}
void EditorController::OnClickDelete() {
  host::Log::Info("删除");
}
void EditorController::LoadData(const std::string&) {}
void EditorController::NewFilePath(const std::string&, const std::string&) {}

// --- Counters ---------------------------------------------------------------------

int EditorController::ShowCalculTotalIcon() {
  // Counts the painted cells over all layers and also rewrites the total on screen, so a caller
  // that only wants the number refreshes the label too.
  int n = 0;
  for (auto& [layer, cells] : AllIconInfoDic)
    for (auto* cell : cells)
      if (cell && cell->IsSetIcon) ++n;
  if (auto* t = ccText_Show_Text()) t->SetText("原件数量:  " + std::to_string(n));
  return n;
}

int EditorController::GetLayerCount(int Layer) {
  host::Log::Info("层级" + std::to_string(Layer));
  int count = 0;
  // Uses find so that asking about an unknown layer returns 0 and does not add an empty one to the
  // map.
  if (auto it = AllIconInfoDic.find(Layer); it != AllIconInfoDic.end())
    for (auto* cell : it->second)
      if (cell && cell->IsSetIcon) ++count;
  host::Log::Info("*****" + std::to_string(count));
  return count;
}

void EditorController::OnClickAdd() {
  int n = ShowCalculTotalIcon();
  // Each kind needs at least one three, so n cells allow n / 3 kinds: with 12 cells the number can
  // rise to 4 and then is refused. An empty board, or 10 cells, is refused at once.
  if (n > 0 && n % 3 == 0 && TotalTypeNumber < n / 3) {
    ++TotalTypeNumber;
    SetTextNumber(ccText_TypeNumber_Text(), TotalTypeNumber);
  } else {
    Refuse("数量不是3的倍数或者配置的图片种类过多无法使用所有图片",
           "Kinds: the cells are not a multiple of 3, or that many kinds cannot all be used");
  }
}

void EditorController::OnClickMinus() {
  if (TotalTypeNumber > 1) --TotalTypeNumber;
  // The label is written even when the number stays at 1, which brings it back in line with
  // TotalTypeNumber.
  SetTextNumber(ccText_TypeNumber_Text(), TotalTypeNumber);
}

void EditorController::OnClickTypeAdd() {
  // Works from the label alone and leaves TotalTypeNumber as it is. With 12 cells, 3 may become 4
  // since 9 < 12, but 4 stays since 12 is not below 12.
  int a = TextNumber(ccText_TypeNumber_Text(), 1);
  if (3 * a < ShowCalculTotalIcon()) SetTextNumber(ccText_TypeNumber_Text(), a + 1);
}

void EditorController::OnClickTypeMinus() {
  int a = TextNumber(ccText_TypeNumber_Text(), 1);
  if (a > 1) SetTextNumber(ccText_TypeNumber_Text(), a - 1);
}

void EditorController::StepNumber(host::ui::Text* text, int by) {
  const int v = TextNumber(text) + by;
  // Steps outside 0 to the grid size are dropped without a message: at size 7, neither 8 nor -1 is
  // written.
  if (v >= 0 && v <= GameManager::Instance().SCALE_TILE) SetTextNumber(text, v);
}
void EditorController::OnClickAddX() {
  StepNumber(ccText_Scale_X_Text(), 1);
}
void EditorController::OnClickMinusX() {
  StepNumber(ccText_Scale_X_Text(), -1);
}
void EditorController::OnClickAddY() {
  StepNumber(ccText_Scale_Y_Text(), 1);
}
void EditorController::OnClickMinusY() {
  StepNumber(ccText_Scale_Y_Text(), -1);
}

// The grid stays within what the puzzle loads (1 to TripleTownData::kMaxSize).
void EditorController::OnClickAddSize() {
  int v = TextNumber(ccText_Size_Text(), GameManager::Instance().SCALE_TILE);
  // Growing past the limit is refused with a reason, while OnClickMinusSize simply stops at 1.
  if (v >= TripleTownData::kMaxSize) {
    const std::string why = "grid size " + std::to_string(v) + " is the largest the puzzle loads";
    Refuse(why, "Size: " + why);
    return;
  }
  SetTextNumber(ccText_Size_Text(), v + 1);
  // The label and SCALE_TILE change together, because StepNumber takes its upper bound from
  // SCALE_TILE.
  GameManager::Instance().SCALE_TILE = v + 1;
}

void EditorController::OnClickMinusSize() {
  int v = TextNumber(ccText_Size_Text(), GameManager::Instance().SCALE_TILE);
  if (v <= 1) return;
  SetTextNumber(ccText_Size_Text(), v - 1);
  GameManager::Instance().SCALE_TILE = v - 1;
}

// --- Tile sets and brushes ----------------------------------------------------------

void EditorController::InitNumberIcon() {
  auto* model = ccECN_Model();
  // The model is only a template and stays hidden, so each copy is switched on after cloning.
  model->SetActive(false);
  for (int i = 1; i <= kTileSetCount; ++i) {
    auto* copy = host::GameObject::Clone(*model, model->parent());
    copy->SetName("TileSet" + std::to_string(i));
    copy->SetActive(true);
    auto* number = copy->GetComponent<EditorChooseNumber>();
    number->InitChooseNumberInfo(i);
    // The list only grows here, so a second call would add a second row of set buttons.
    AllNumberList.push_back(number);
  }
  ccObj_Style()->SetActive(true);
}

void EditorController::ChangeTypeTo(int type) {
  CurrentSelectType = type;
  auto* model = ccEBI_Model();
  model->SetActive(false);
  // The brushes are made on the first call and reused afterwards, keyed from 1 to kBrushCount.
  if (AllBrushIconDic.empty()) {
    for (int k = 1; k <= kBrushCount; ++k) {
      auto* copy = host::GameObject::Clone(*model, model->parent());
      copy->SetName("Brush" + std::to_string(k));
      copy->SetActive(true);
      AllBrushIconDic[k] = copy->GetComponent<EditorBrushIcon>();
    }
  }
  for (auto& [key, brush] : AllBrushIconDic) {
    // InitInfo gives each brush its own kind again and sets its count to 0; the redraw then shows
    // both. RefreshBrushCount is what brings the real counts back.
    brush->InitInfo(key);
    brush->RefreshImageIcon();
  }
}

void EditorController::RefreshBrushCount() {
  // Counts start from zero because the loop below adds to them. A cell of kind 0 has no brush
  // under that key and is passed over.
  for (auto& [key, brush] : AllBrushIconDic) brush->Number = 0;
  for (auto& [layer, cells] : AllIconInfoDic)
    for (auto* cell : cells)
      if (auto it = AllBrushIconDic.find(cell->Type); it != AllBrushIconDic.end())
        ++it->second->Number;
  for (auto& [key, brush] : AllBrushIconDic) brush->RefreshImageIcon();
}

// Takes the kind off every cell but keeps the cells themselves, then puts brushes and set buttons
// back to their unchosen state.
void EditorController::OnClickNumberConfirm() {
  EndPreview();
  for (auto& [layer, cells] : AllIconInfoDic)
    for (auto* cell : cells) {
      cell->Type = 0;
      cell->SetBaseIcon();
    }
  for (auto* number : AllNumberList) number->SetBackground(false);
  for (auto& [key, brush] : AllBrushIconDic) {
    brush->SetBackground(false);
    brush->SelectType = 0;
  }
  // Type is cleared before ChangeTypeTo so that the brushes redraw with set 0. That call also
  // gives each brush its kind back, after the 0 written above.
  Type = 0;
  ChangeTypeTo(0);
  // Comes last, when every cell is of kind 0, so all the brushes show 0.
  RefreshBrushCount();
}
