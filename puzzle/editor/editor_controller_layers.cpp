// The editor's layers: making and deleting them, moves and shifts, the
// cover marks, the dealing preview and hiding with Q.
#include <algorithm>

#include "core/services/game_manager.h"
#include "host/game_object.h"
#include "host/log.h"
#include "puzzle/editor/editor_brush_icon.h"
#include "puzzle/editor/editor_choose_number.h"
#include "puzzle/editor/editor_controller.h"
#include "puzzle/editor/editor_item_icon.h"
#include "puzzle/editor/layer_button.h"
#include "puzzle/game_scene.h"
#include "puzzle/model/cover_rule.h"

namespace {

// Builds, moves and removes the editor's layers, and works out which cells lie covered.
// InitAppointLayerCount first clones one container and one button per possible layer; CreateLayer
// then fills the next container through MakeCells, and DeleteLayer empties the top one. Layers are
// numbered from 1 and key the maps, while the two lists are indexed from 0. A move changes both
// the cells' positions and the layer's recorded offsets, because the cover marks read the offsets
// and not the positions. Operations that add, remove or move layers end the dealing preview first.
constexpr int kCell = GameManager::TILE_SHARP;
constexpr int kHalf = GameManager::HALF_TILE_SHARP;
constexpr int kShift = GameManager::TILE_LAYER_SHARP;

}  // namespace

// Clones the full set of containers and buttons up front, so making a layer later only fills a
// container and shows a button. The models stay inactive and serve purely as templates.
void EditorController::InitAppointLayerCount() {
  auto* layerModel = ccModel_ObjLayer();
  auto* buttonModel = ccModel_LayerButton();
  layerModel->SetActive(false);
  buttonModel->SetActive(false);
  TransLayerList.clear();
  LayerButtonList.clear();
  for (int i = 0; i < AppointTotalLayerCount; ++i) {
    auto* layer = host::GameObject::Clone(*layerModel, layerModel->parent());
    layer->SetName("Layer" + std::to_string(i));
    layer->SetActive(true);
    TransLayerList.push_back(&layer->transform());
    auto* button = host::GameObject::Clone(*buttonModel, buttonModel->parent());
    button->SetName("Layer" + std::to_string(i + 1));
    auto* lb = button->GetComponent<LayerButton>();
    // The button carries the layer number counted from 1, so code that goes from a button to
    // TransLayerList subtracts 1.
    lb->Layer = i + 1;
    LayerButtonList.push_back(lb);
  }
}

float EditorController::BoardWidth() {
  return ccRect_BgScaleTransform()->size().x;
}

// Sizes the grid to the board. T is the grid's full width: 7 cells of 108 make 756, which fits a
// 756 board at scale 1, while 8 cells make 864 and are shrunk by 756 / 864 = 0.875. A grid
// narrower than the board is not enlarged.
host::Vec3 EditorController::CalculateOffsetScale() {
  const float W = BoardWidth();
  const float T = static_cast<float>(kCell * GameManager::Instance().SCALE_TILE);
  const float k = (W - T) / 2 - 6.5f;
  if (W < T)
    ccRect_PointScaleTransform()->SetLocalScale({W / T, W / T, 1});
  else
    ccRect_PointScaleTransform()->SetLocalScale({1, 1, 1});
  return {k, k, 0};
}

// Works from the board's width and the current SCALE_TILE, so both must be set before cells are
// placed. On a 756 board with a 7 grid, k is -6.5 and cell (1, 1) sits at x = -378 + 54 - 6.5 =
// -330.5. The y start is 13 higher. Each half-cell offset adds 54.
host::Vec3 EditorController::CellPosition(int x, int y, int ox, int oy) const {
  auto* self = const_cast<EditorController*>(this);
  const float W = self->BoardWidth();
  const float T = static_cast<float>(kCell * GameManager::Instance().SCALE_TILE);
  const float k = (W - T) / 2 - 6.5f;
  const host::Vec3 base(-W / 2 + kHalf + k, -W / 2 + kShift + kHalf + k, 0);
  return base + host::Vec3(static_cast<float>((x - 1) * kCell + ox * kHalf),
                           static_cast<float>((y - 1) * kCell + oy * kHalf), 0);
}

std::vector<EditorItemIcon*> EditorController::MakeCells(int k, int n, int sx, int sy) {
  auto* model = ccItem_Model();
  auto* container = TransLayerList[static_cast<std::size_t>(k - 1)]->gameObject();
  std::vector<EditorItemIcon*> cells;
  // Rows run from the top down and cells from left to right, so the first entry is (1, n).
  // SaveData hands out ids in this order.
  for (int y = n; y >= 1; --y) {
    for (int x = 1; x <= n; ++x) {
      auto* copy = host::GameObject::Clone(*model, container);
      copy->transform().SetLocalPosition(CellPosition(x, y, 0, 0));
      copy->transform().SetLocalScale(host::Vec3::One());
      copy->SetName("Item" + std::to_string(x) + std::to_string(y));
      copy->SetActive(true);
      auto* cell = copy->GetComponent<EditorItemIcon>();
      if (auto* image = cell->Image_Icon()) image->SetColor(Tint(k));
      // sx limits the rows (y) and sy the columns (x): 2 and 5 switch on 10 cells. The
      // switched-off cells are created too, so they can be clicked on later.
      cell->Init(x, y, k, 0, y <= sx && x <= sy);
      cells.push_back(cell);
    }
  }
  return cells;
}

void EditorController::CreateLayer(bool isFull) {
  EndPreview();
  if (TotalLayer > 34) {
    TotalLayer = 35;
    Refuse("层级已满不能创建", "35 layers at most: no layer made");
    return;
  }
  auto& gm = GameManager::Instance();
  const int size = TextNumber(ccText_Size_Text(), gm.SCALE_TILE);
  if (size < 1 || size > TripleTownData::kMaxSize) {
    const std::string why = "grid size " + std::to_string(size) + " is not from 1 to " +
                            std::to_string(TripleTownData::kMaxSize);
    Refuse(why, "No layer made: " + why);
    return;
  }
  // The size is taken over before the two counts are checked, because they are checked against it.
  // A layer refused for its counts therefore still leaves the new grid size in place.
  gm.SCALE_TILE = size;
  // The fallback of -1 lies outside the range checked below, so a count that falls back to it is
  // refused and not taken as zero.
  int sx = TextNumber(ccText_Scale_X_Text(), -1);
  int sy = TextNumber(ccText_Scale_Y_Text(), -1);
  if (isFull) sx = sy = gm.SCALE_TILE;
  if (sx < 0 || sx > gm.SCALE_TILE || sy < 0 || sy > gm.SCALE_TILE) {
    Refuse("数据有错x:" + std::to_string(sx) + "y:" + std::to_string(sy),
           "No layer made: Rows " + std::to_string(sx) + " and Cols " + std::to_string(sy) +
               " must lie from 0 to the grid size " + std::to_string(gm.SCALE_TILE));
    return;
  }
  const int k = TotalLayer + 1;
  const int N = gm.SCALE_TILE;
  CalculateOffsetScale();
  LayerOffsetDic[k] = MYVector2{0, 0};
  if (AllNumberList.empty()) InitNumberIcon();
  if (AllBrushIconDic.empty()) ChangeTypeTo(Type);
  // TotalLayer still holds the old count here, so the shift controls appear from the second layer
  // on. The bottom layer has none below it, and its shift would be zero.
  if (TotalLayer > 0) SetOffsetControlsShown(true);
  LayerFixOffsetDic[k] = MYBool{false, false};
  AllIconInfoDic[k] = MakeCells(k, N, sx, sy);
  // The count goes up only once the cells and offsets exist, so the refreshes below find a
  // complete layer.
  TotalLayer = k;
  LayerButtonList[static_cast<std::size_t>(k - 1)]->gameObject()->SetActive(true);
  LayerButtonList[static_cast<std::size_t>(k - 1)]->UpdateShowInfo();
  ShowCalculTotalIcon();
  // All layers share one grid size, so the size controls stay hidden until the last layer is
  // deleted.
  SetSizeControlsShown(false);
}

void EditorController::OnClickCreateLayer() {
  host::Log::Info("创建指定数量图层");
  CreateLayer(false);
}

void EditorController::OnClickCreateEmptyLayer() {
  host::Log::Info("创建满图层");
  CreateLayer(true);
}

void EditorController::OnClickDeleteLayer() {
  if (TotalLayer <= 0) return;
  host::Log::Info("删除图层");
  DeleteLayer();
}

void EditorController::DeleteLayer() {
  if (TotalLayer <= 0) return;
  EndPreview();
  const int k = TotalLayer;
  for (auto* cell : AllIconInfoDic[k]) host::GameObject::Destroy(cell->gameObject());
  // The entries go together with the destroyed cells; a key left behind would hold dangling
  // pointers and be saved as a layer.
  AllIconInfoDic.erase(k);
  LayerOffsetDic.erase(k);
  LayerFixOffsetDic.erase(k);
  TotalLayer -= 1;
  auto* button = LayerButtonList[static_cast<std::size_t>(k - 1)];
  // Deselecting matters because the button is reused: the next layer made at this height would
  // otherwise start out selected.
  button->SelectStatus = false;
  button->gameObject()->SetActive(false);
  // A hidden layer container comes back for the next layer made there.
  TransLayerList[static_cast<std::size_t>(k - 1)]->gameObject()->SetActive(true);
  if (TotalLayer < 2) SetOffsetControlsShown(false);
  ShowCalculTotalIcon();
  if (TotalLayer == 0) SetSizeControlsShown(true);
}

void EditorController::DeleteAllLayer() {
  EndPreview();
  for (int k = TotalLayer; k >= 1; --k) {
    for (auto* cell : AllIconInfoDic[k]) host::GameObject::Destroy(cell->gameObject());
    auto* button = LayerButtonList[static_cast<std::size_t>(k - 1)];
    button->SelectStatus = false;
    button->gameObject()->SetActive(false);
    TransLayerList[static_cast<std::size_t>(k - 1)]->gameObject()->SetActive(true);
  }
  AllIconInfoDic.clear();
  LayerOffsetDic.clear();
  LayerFixOffsetDic.clear();
  TotalLayer = 0;
  ShowCalculTotalIcon();
}

// Switches the cells themselves, unlike the hiding of selected layers, which switches their
// container. A layer that does not exist is ignored.
void EditorController::ShowOrHideLayer(int layer, bool active) {
  if (auto it = AllIconInfoDic.find(layer); it != AllIconInfoDic.end())
    for (auto* cell : it->second) cell->gameObject()->SetActive(active);
}

void EditorController::MoveLayer(int layer, host::Vec3 by) {
  // Indexing the map adds an empty entry for an unknown layer, which SaveData would write as an
  // extra layer, so callers make sure the layer exists first.
  for (auto* cell : AllIconInfoDic[layer]) {
    auto& t = cell->gameObject()->transform();
    t.SetLocalPosition(t.localPosition() + by);
  }
}

// dx and dy count half cells of 54 units. Nothing here limits how far a layer goes; SaveData
// refuses one that has left the board.
void EditorController::MoveSelectedLayers(int dx, int dy) {
  EndPreview();
  for (auto* button : LayerButtonList) {
    // Buttons exist for all 35 possible layers, so those without cells are skipped.
    if (!button->SelectStatus || !AllIconInfoDic.contains(button->Layer)) continue;
    MoveLayer(button->Layer,
              host::Vec3(static_cast<float>(dx * kHalf), static_cast<float>(dy * kHalf), 0));
    auto& offset = LayerOffsetDic[button->Layer];
    offset.X += dx;
    offset.Y += dy;
  }
}

void EditorController::OnClickUP() {
  MoveSelectedLayers(0, 1);
}
void EditorController::OnClickDown() {
  MoveSelectedLayers(0, -1);
}
void EditorController::OnClickLeft() {
  MoveSelectedLayers(-1, 0);
}
void EditorController::OnClickRight() {
  MoveSelectedLayers(1, 0);
}

// Shifts the top layer by 13 units per layer below it, or back.
void EditorController::ToggleTopLayerShift(bool xAxis) {
  const int k = TotalLayer;
  if (k < 1) return;
  EndPreview();
  auto& flags = LayerFixOffsetDic[k];
  // The third layer has two below it and shifts by 26; the bottom layer shifts by 0, though its
  // flag still flips.
  const float by = static_cast<float>(kShift * (k - 1));
  bool& on = xAxis ? flags.XBool : flags.YBool;
  on = !on;
  // An X shift goes left and a Y shift goes up, and switching off applies the opposite move.
  // RecoverEditor repeats these signs, so the two must change together.
  MoveLayer(k, xAxis ? host::Vec3(on ? -by : by, 0, 0) : host::Vec3(0, on ? by : -by, 0));
}

void EditorController::OnClickOffsetX() {
  ToggleTopLayerShift(true);
}

void EditorController::OnClickOffsetY() {
  ToggleTopLayerShift(false);
}

// The toggles have already moved the cells and set the flags, so this only puts the controls away
// and logs the counts.
void EditorController::OnClickOffsetSave() {
  SetOffsetControlsShown(false);
  host::Log::Info("TotalLayer" + std::to_string(TotalLayer) + "_TripleTownData.LayerInfoList" +
                  std::to_string(_TripleTownData.LayerInfoList.size()));
}

// Only the containers are hidden: the cells keep their state, and SaveData still writes them.
void EditorController::OnClickHideEmptyLayer() {
  for (auto* button : LayerButtonList)
    if (button->SelectStatus)
      TransLayerList[static_cast<std::size_t>(button->Layer - 1)]->gameObject()->SetActive(false);
}

void EditorController::OnClickShowEmptyLayer() {
  for (auto* button : LayerButtonList)
    if (button->SelectStatus)
      TransLayerList[static_cast<std::size_t>(button->Layer - 1)]->gameObject()->SetActive(true);
}

// --- Cover marks and the dealing preview ------------------------------------------------

void EditorController::ChangeStatus(int high, int low) {
  const auto ho = LayerOffsetDic[high];
  const auto lo = LayerOffsetDic[low];
  for (auto* below : AllIconInfoDic[low]) {
    if (!below->IsSetIcon) continue;
    const auto b = puzzle::PlaceOf(low, below->X, below->Y, {lo.X, lo.Y});
    for (auto* above : AllIconInfoDic[high]) {
      if (!above->IsSetIcon) continue;
      if (puzzle::Covers(puzzle::PlaceOf(high, above->X, above->Y, {ho.X, ho.Y}), b)) {
        below->Mask(false);
        break;
      }
    }
  }
}

void EditorController::UpdateMaskStatus() {
  // The switched-on cells are the tiles; cells of the top layer keep their
  // marks, the others show the cover rule's answer.
  const int L = TotalLayer;
  // cells and tiles are filled in step, so index i means the same cell in both and in the answer
  // from the grid.
  std::vector<EditorItemIcon*> cells;
  std::vector<puzzle::Placed> tiles;
  for (int k = 1; k <= L; ++k) {
    const auto o = LayerOffsetDic[k];
    for (auto* cell : AllIconInfoDic[k]) {
      if (!cell->IsSetIcon) continue;
      cells.push_back(cell);
      tiles.push_back(puzzle::PlaceOf(k, cell->X, cell->Y, {o.X, o.Y}));
    }
  }
  puzzle::CoverGrid grid;
  const auto& free = grid.Free(tiles);
  // Marks below the top layer are cleared before the covered cells are marked. In the other order
  // the clearing would wipe the new marks.
  for (int k = 1; k < L; ++k)
    for (auto* cell : AllIconInfoDic[k]) cell->Mask(true);
  for (std::size_t i = 0; i < cells.size(); ++i)
    if (!free[i]) cells[i]->Mask(false);
}

void EditorController::OnClickReBuild() {
  host::Log::Info("显示测试");
  for (auto& [layer, cells] : AllIconInfoDic)
    for (auto* cell : cells) {
      if (cell->IsSetIcon) {
        // The layer tint is reset before UpdateMaskStatus runs, since a covered cell is then
        // darkened; resetting afterwards would lose that.
        if (auto* image = cell->Image_Icon()) image->SetColor(host::Color::White());
      } else {
        cell->gameObject()->SetActive(false);
      }
    }
  previewing_ = true;
  UpdateMaskStatus();
  SetIcons();
}

void EditorController::EndPreview() {
  // Without this return, cells hidden for another reason, as by ShowOrHideLayer, would reappear on
  // any edit. The dealt kinds and cover marks are not undone.
  if (!previewing_) return;
  previewing_ = false;
  for (auto& [layer, cells] : AllIconInfoDic)
    for (auto* cell : cells)
      if (!cell->IsSetIcon) cell->gameObject()->SetActive(true);
}

// Deals kinds in runs of three over the switched-on cells: those are the
// tiles a save writes, so the preview's kinds come out in threes.
void EditorController::SetIcons() {
  // The kind count is a divisor below, so it is held to at least 1.
  const int a = std::max(1, TextNumber(ccText_TypeNumber_Text(), 1));
  std::vector<EditorItemIcon*> cells;
  for (int k = TotalLayer; k >= 1; --k)
    for (auto* cell : AllIconInfoDic[k])
      if (cell->IsSetIcon) cells.push_back(cell);
  GameScene::Shuffle(cells);
  for (std::size_t i = 0; i < cells.size(); ++i) {
    // With 12 cells and 2 kinds, indexes 0 to 2 get kind 1, 3 to 5 kind 2, 6 to 8 kind 1 and 9 to
    // 11 kind 2: six of each. The shuffle before this scatters them over the layers.
    cells[i]->Type = static_cast<int>(i / 3) % a + 1;
    cells[i]->ShowIcon();
  }
}
