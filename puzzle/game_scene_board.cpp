// GameScene: the level file, the layered board and the cover test.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/save/player_data.h"
#include "framework/nubo_utils.h"
#include "framework/ui/debug_tool.h"
#include "host/game_object.h"
#include "host/log.h"
#include "host/text_resource.h"
#include "puzzle/game_scene.h"
#include "puzzle/item_icon_view.h"

namespace {

// The cells of a layer that make tiles: inside the grid, each once, top row
// first and left to right (the order the board lists them in).
std::vector<ItemIconData> KeptCells(const LayerInfo& layer, int size) {
  std::vector<ItemIconData> cells;
  for (const auto& c : layer.IconDataList) {
    if (c.X < 1 || c.X > size || c.Y < 1 || c.Y > size) continue;
    bool seen = std::any_of(cells.begin(), cells.end(),
                            [&](const ItemIconData& d) { return d.X == c.X && d.Y == c.Y; });
    if (!seen) cells.push_back(c);
  }
  std::sort(cells.begin(), cells.end(), [](const ItemIconData& a, const ItemIconData& b) {
    return a.Y != b.Y ? a.Y > b.Y : a.X < b.X;
  });
  return cells;
}

}  // namespace

bool GameScene::LoadGameMap(const std::string& levelId, int progress) {
  levelId_ = levelId;
  CurrentLevelProgress = progress;
  auto row = LevelTemplate::Tem(levelId);
  if (!row) {
    FailLevel("LevelTemplate has no such row");
    return false;
  }
  return LoadStageFile(row, progress);
}

bool GameScene::LoadStageFile(ConfigRef<LevelTemplate> row, int progress) {
  EliminateCount = 0;
  CurrentLevelProgress = progress;
  failed_ = false;
  LoadError.clear();
  levelRow_ = row;
  if (!levelRow_) {
    FailLevel("no level row");
    return false;
  }
  auto names = SplitText(levelRow_->LevelName, ',');
  TotalLevelProgress = static_cast<int>(names.size());
  if (progress < 1 || progress > TotalLevelProgress) {
    FailLevel("LevelName \"" + levelRow_->LevelName + "\" has no file for this stage");
    return false;
  }
  const std::string& file = names[static_cast<std::size_t>(progress - 1)];
  auto text = host::TryLoadText(file);
  if (!text) {
    FailLevel("the stage file \"" + file + "\" cannot be read");
    return false;
  }
  std::string error;
  auto data = TripleTownData::Parse(*text, error);
  if (!data) {
    FailLevel("the stage file \"" + file + "\": " + error);
    return false;
  }
  return LoadStage(levelRow_, std::move(*data), file);
}

bool GameScene::LoadStage(ConfigRef<LevelTemplate> row, TripleTownData data,
                          const std::string& file) {
  levelRow_ = std::move(row);
  if (!levelRow_) {
    FailLevel("no level row");
    return false;
  }
  failed_ = false;
  EliminateCount = 0;
  _EnumTileType = levelRow_->LevelType;
  TotalTypeNumber = levelRow_->LevelTileNumber;
  TotalLevelProgress = std::max(1, static_cast<int>(SplitText(levelRow_->LevelName, ',').size()));
  _TripleTownData = std::move(data);
  if (auto outside = _TripleTownData.CellsOutsideGrid(); !outside.empty()) {
    FailLevel("the stage file \"" + file + "\" has " + std::to_string(outside.size()) +
              " cells outside the grid (first: " + outside.front() + ")");
    return false;
  }
  if (auto off = _TripleTownData.LayersOffBoard(); !off.empty()) {
    FailLevel("the stage file \"" + file + "\": " + off.front() + " moves its tiles off the " +
              std::to_string(_TripleTownData.Size) + " x " + std::to_string(_TripleTownData.Size) +
              " board");
    return false;
  }
  int layers = _TripleTownData.NonEmptyLayerCount();
  if (layers > static_cast<int>(TransLayerList.size())) {
    FailLevel("the stage file \"" + file + "\" has " + std::to_string(layers) +
              " layers and the scene " + std::to_string(TransLayerList.size()) + " containers");
    return false;
  }
  int tiles = 0;
  for (const auto& layer : _TripleTownData.LayerInfoList)
    tiles += static_cast<int>(KeptCells(layer, _TripleTownData.Size).size());
  if (auto problem = CheckDealing(*levelRow_, tiles); !problem.empty()) {
    FailLevel(problem);
    return false;
  }
  DebugTool::Instance()->Log("当前进度+" + std::to_string(CurrentLevelProgress) + "关卡总进度" +
                             std::to_string(TotalLevelProgress));

  if (!LoadTripleTown()) return false;
  UpdateMaskStatus();
  SetIcons();
  SetMaskIcons();
  InitUI();
  ShowTaskTips();
  SetSpecialLvUI();
  SetLvProgress();
  CanTipsAction = true;
  CanUndoAction = true;
  CanResetMap = true;
  return true;
}

host::Vec3 GameScene::CalculateOffsetScale(const LevelTemplate& lt) {
  const int S = _TripleTownData.Size;
  const int R = _TripleTownData.ScaleRect;
  const int W = S * GameManager::TILE_SHARP;
  const int d = (R - W) / 2;
  if (R < W) {
    float s = static_cast<float>(R) / static_cast<float>(W);
    // z keeps 1 so the board's transform stays invertible.
    if (auto* parent = ccParentTransform()) parent->SetLocalScale({s, s, 1});
  }
  host::Vec3 offset{static_cast<float>(d), d - 6.5f, 0};
  if (!lt.MapMoveYOffset.empty()) {
    auto parts = SplitText(lt.MapMoveYOffset, ',');
    auto at = static_cast<std::size_t>(CurrentLevelProgress - 1);
    std::optional<int> move = at < parts.size() ? ParseInt(parts[at]) : std::nullopt;
    if (move) {
      offset.y += static_cast<float>(*move);
    } else {
      host::Log::Warning("GameScene: level " + levelId_ + ": MapMoveYOffset \"" +
                         lt.MapMoveYOffset + "\" has no number for stage " +
                         std::to_string(CurrentLevelProgress));
    }
  }
  offset.y += 150;
  return offset;
}

bool GameScene::LoadTripleTown() {
  auto& gm = GameManager::Instance();
  const int S = _TripleTownData.Size;
  const int R = _TripleTownData.ScaleRect;
  gm.SCALE_TILE = S;
  host::Vec3 O = levelRow_ ? CalculateOffsetScale(*levelRow_) : host::Vec3{};
  if (levelRow_ && levelRow_->IsSpecialLevel)
    O += host::Vec3(0, static_cast<float>(levelRow_->SpecialLvMoveYOffset), 0);
  const int h = R / 2;
  const host::Vec3 B = host::Vec3(static_cast<float>(-h), static_cast<float>(13 - h), 0) +
                       host::Vec3(GameManager::HALF_TILE_SHARP, GameManager::HALF_TILE_SHARP, 0) +
                       O;
  int n = 0;
  for (const auto& layer : _TripleTownData.LayerInfoList) {
    if (layer.IconDataList.empty()) continue;
    const int k = n + 1;
    if (k > static_cast<int>(TransLayerList.size())) break;
    host::Transform* container = TransLayerList[static_cast<std::size_t>(k - 1)];
    auto& list = AllIconInfoDic[k];
    const auto cells = KeptCells(layer, S);
    const host::Vec3 shift(static_cast<float>(layer.offsetX * GameManager::HALF_TILE_SHARP -
                                              GameManager::TILE_LAYER_SHARP * layer.LayerX * n),
                           static_cast<float>(layer.offsetY * GameManager::HALF_TILE_SHARP +
                                              GameManager::TILE_LAYER_SHARP * layer.LayerY * n),
                           0);
    for (const auto& cell : cells) {
      auto* slot = NuboUtils::Instantiate(kSlotTemplate, container);
      if (!slot) {
        FailLevel(std::string("the tile template \"") + kSlotTemplate + "\" is missing");
        return false;
      }
      const int j = S - cell.Y;
      slot->transform().SetLocalPosition(
          host::Vec3(static_cast<float>((cell.X - 1) * GameManager::TILE_SHARP),
                     static_cast<float>((S - 1 - j) * GameManager::TILE_SHARP), 0) +
          B + (cells.empty() ? host::Vec3{} : shift));
      slot->transform().SetLocalScale(host::Vec3::One());
      slot->SetActive(true);
      slot->SetName(std::to_string(cell.X) + "_" + std::to_string(cell.Y));
      auto* view = NuboUtils::FindComponent<ItemIconView>(slot, "ItemIcon");
      if (!view) {
        host::GameObject::Destroy(slot);
        FailLevel(std::string("the tile template \"") + kSlotTemplate +
                  "\" has no child \"ItemIcon\" with a tile view");
        return false;
      }
      const int id = n * S * S + j * S + cell.X;
      view->Init(cell.X, cell.Y, k, id, 0, true);
      if (cell.T != 0) view->Type = cell.T;
      view->OriginParent = &slot->transform();
      list.push_back(view);
    }
    LayerOffsetDic[k] = MYVector2{layer.offsetX, layer.offsetY};
    n = k;
  }
  RealTotalLayer = n;
  return true;
}

void GameScene::AddToDic(int L, ItemIconView* item) {
  AllIconInfoDic[L].push_back(item);
}

void GameScene::ClearBeforeLevelData() {
  AllIconInfoDic.clear();
  LayerOffsetDic.clear();
}

void GameScene::ClearStageTiles() {
  for (auto& [key, list] : AllIconInfoDic)
    for (auto* tile : list)
      if (tile && tile->OriginParent) host::GameObject::Destroy(tile->OriginParent->gameObject());
  for (auto& [key, list] : AllIconInfoDic) list.clear();
  for (auto* tile : EliminateList) {
    if (!tile) continue;
    if (tile->OriginParent) host::GameObject::Destroy(tile->OriginParent->gameObject());
    host::GameObject::Destroy(tile->gameObject());
  }
  EliminateList.clear();
  BateList.clear();
}

// --- Cover test -------------------------------------------------------------------

void GameScene::ShowAllMask() {
  for (int key = 1; key <= RealTotalLayer; ++key) {
    auto it = AllIconInfoDic.find(key);
    if (it == AllIconInfoDic.end()) continue;
    for (auto* tile : it->second) tile->Mask(true);
  }
}

void GameScene::ChangeStatus(int high, int low) {
  auto hi = AllIconInfoDic.find(high);
  auto lo = AllIconInfoDic.find(low);
  if (hi == AllIconInfoDic.end() || lo == AllIconInfoDic.end()) return;
  const MYVector2 a = LayerOffsetDic[high];
  const MYVector2 b = LayerOffsetDic[low];
  for (auto* h : hi->second) {
    float px = 0.5f * static_cast<float>(a.X) + static_cast<float>(h->Data.X);
    float py = 0.5f * static_cast<float>(a.Y) + static_cast<float>(h->Data.Y);
    for (auto* l : lo->second) {
      float qx = 0.5f * static_cast<float>(b.X) + static_cast<float>(l->Data.X);
      float qy = 0.5f * static_cast<float>(b.Y) + static_cast<float>(l->Data.Y);
      float dx = px - qx, dy = py - qy;
      if (std::sqrt(dx * dx + dy * dy) < 0.71f) l->Mask(false);
    }
  }
}

void GameScene::UpdateMaskStatus() {
  // Same result as testing every higher tile against every lower one: in
  // half cells a centre distance below 0.71 cells means both axes differ by
  // at most one step, so each tile looks at the 3 x 3 half-cell block above
  // it on a grid of the higher layers' tiles, top layer down.
  int minX = 0, maxX = -1, minY = 0, maxY = -1;
  bool any = false;
  for (auto& [key, list] : AllIconInfoDic) {
    const MYVector2 o = LayerOffsetDic[key];
    for (auto* t : list) {
      int x = o.X + 2 * t->Data.X, y = o.Y + 2 * t->Data.Y;
      if (!any) {
        minX = maxX = x;
        minY = maxY = y;
        any = true;
      }
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
      minY = std::min(minY, y);
      maxY = std::max(maxY, y);
    }
  }
  if (!any) return;
  // The grid spans the tiles on the board with a rim of one; a stage's
  // offsets keep them within half a cell of its Size x Size cells.
  const auto w = static_cast<std::size_t>(maxX - minX) + 3;
  const auto hgt = static_cast<std::size_t>(maxY - minY) + 3;
  coverGrid_.assign(w * hgt, 0);
  auto cell = [&](int x, int y) -> unsigned char& {
    return coverGrid_[static_cast<std::size_t>(y - minY + 1) * w +
                      static_cast<std::size_t>(x - minX + 1)];
  };
  for (auto it = AllIconInfoDic.rbegin(); it != AllIconInfoDic.rend(); ++it) {
    const MYVector2 o = LayerOffsetDic[it->first];
    for (auto* t : it->second) {
      int x = o.X + 2 * t->Data.X, y = o.Y + 2 * t->Data.Y;
      bool covered = false;
      for (int dy = -1; dy <= 1 && !covered; ++dy)
        for (int dx = -1; dx <= 1 && !covered; ++dx) covered = cell(x + dx, y + dy) != 0;
      t->Mask(!covered);
    }
    for (auto* t : it->second) cell(o.X + 2 * t->Data.X, o.Y + 2 * t->Data.Y) = 1;
  }
}
