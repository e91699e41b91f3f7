// GameScene: the level file, the layered board and the cover test.
#include <algorithm>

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
    // When a cell is listed twice, the first entry wins, along with its T.
    bool seen = std::any_of(cells.begin(), cells.end(),
                            [&](const ItemIconData& d) { return d.X == c.X && d.Y == c.Y; });
    if (!seen) cells.push_back(c);
  }
  // No two kept cells share a place, so the order has no ties and the same file gives the same
  // list each time. Cells (1,2), (2,3), (1,3) come out as (1,3), (2,3), (1,2).
  std::sort(cells.begin(), cells.end(), [](const ItemIconData& a, const ItemIconData& b) {
    return a.Y != b.Y ? a.Y > b.Y : a.X < b.X;
  });
  return cells;
}

}  // namespace

bool GameScene::LoadGameMap(const std::string& levelId, int progress) {
  // Set before the row is looked up, so that a failure message names the level asked for.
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
  // LevelName lists one file per stage, so "a,b" has stages 1 and 2. This check also guards the
  // index progress - 1 below.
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

// The checks all run before the first tile is made, so a faulty stage file is refused without
// building anything. Tiles of an earlier stage are not removed here; the caller clears them first,
// or their slots would stay in the containers.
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
  // At least 1, since a row can be passed in directly with its data, without its names having been
  // checked.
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
  // Empty layers need no container, because LoadTripleTown skips them: five layers with two empty
  // ones need three.
  int layers = _TripleTownData.NonEmptyLayerCount();
  if (layers > static_cast<int>(TransLayerList.size())) {
    FailLevel("the stage file \"" + file + "\" has " + std::to_string(layers) +
              " layers and the scene " + std::to_string(TransLayerList.size()) + " containers");
    return false;
  }
  // Counted with the same filter that LoadTripleTown builds with, so the number tested for threes
  // is the number of tiles placed, without duplicates.
  int tiles = 0;
  for (const auto& layer : _TripleTownData.LayerInfoList)
    tiles += static_cast<int>(KeptCells(layer, _TripleTownData.Size).size());
  if (auto problem = CheckDealing(*levelRow_, tiles); !problem.empty()) {
    FailLevel(problem);
    return false;
  }
  DebugTool::Instance()->Log("当前进度+" + std::to_string(CurrentLevelProgress) + "关卡总进度" +
                             std::to_string(TotalLevelProgress));

  // LoadTripleTown has already called FailLevel when it returns false, so nothing is reported a
  // second time.
  if (!LoadTripleTown()) return false;
  // The steps below work on the finished board. InitUI comes after the dealing because it reads
  // the kind lists, and ShowTaskTips after InitUI so that the goals are set before play can start.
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

// Returns the shift that centres the grid in its square of ScaleRect units and, as a side effect,
// shrinks the parent node when the grid is wider than that square.
host::Vec3 GameScene::CalculateOffsetScale(const LevelTemplate& lt) {
  const int S = _TripleTownData.Size;
  const int R = _TripleTownData.ScaleRect;
  const int W = S * GameManager::TILE_SHARP;
  // Half the spare room, negative when the grid is too wide. With cells 108 apart, Size 8 gives W
  // = 864: a ScaleRect of 1000 leaves d = 68, and one of 756 gives d = -54 and a scale of 0.875.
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
    // One number per stage: "0,-40" moves stage 2 down by 40. A missing or unreadable entry is
    // only logged, and the stage is shown without the extra move.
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
  // Centre of the bottom left cell before the layer shift. With Size 8, ScaleRect 1000 and no
  // moves from the row, x is -500 + 54 + 68 = -378, so the eight columns run from -378 to 378
  // around the middle.
  const host::Vec3 B = host::Vec3(static_cast<float>(-h), static_cast<float>(13 - h), 0) +
                       host::Vec3(GameManager::HALF_TILE_SHARP, GameManager::HALF_TILE_SHARP, 0) +
                       O;
  int n = 0;
  for (const auto& layer : _TripleTownData.LayerInfoList) {
    // Skipped layers use up no key, so keys run from 1 to RealTotalLayer without gaps, as
    // ShowAllMask expects.
    if (layer.IconDataList.empty()) continue;
    const int k = n + 1;
    if (k > static_cast<int>(TransLayerList.size())) break;
    host::Transform* container = TransLayerList[static_cast<std::size_t>(k - 1)];
    board_.AddLayer(k, {layer.offsetX, layer.offsetY});
    const auto cells = KeptCells(layer, S);
    // The file's offset counts half cells, and each kept layer below adds 13 units, left and up
    // for positive LayerX and LayerY. The third kept layer (n = 2) with offsetX 1 and LayerX 1
    // moves by 54 - 26 = 28 in x.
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
      // Row counted from the top: Y = S is row 0. The position below turns it back, since S - 1 -
      // j equals Y - 1.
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
      // Unique within a stage, because X runs from 1 to S: with S = 8, the cell X 3, Y 7 on the
      // second layer gets 64 + 8 + 3 = 75. The view table and the model both find a tile by this
      // id.
      const int id = n * S * S + j * S + cell.X;
      view->Init(cell.X, cell.Y, k, id, 0, true);
      // A non-zero T fixes the kind from the file. It has to be set before AddToDic, which copies
      // the view's kind into the model.
      if (cell.T != 0) view->Type = cell.T;
      view->OriginParent = &slot->transform();
      AddToDic(k, view);
    }
    n = k;
  }
  // Set only once the whole board stands; the error returns above leave the old value.
  RealTotalLayer = n;
  return true;
}

void GameScene::AddToDic(int L, ItemIconView* item) {
  // A tile comes (back) to the board with what its view shows.
  const puzzle::Tile tile{item->Data.Id, L, item->Data.X, item->Data.Y, item->Type};
  board_.Add(tile);
  SetView(tile.id, item);
}

// Empties the model and forgets the views of its tiles, but destroys no scene object; that is the
// work of ClearStageTiles.
void GameScene::ClearBeforeLevelData() {
  // The views of the tray stay known while the tray holds them.
  for (const auto& tile : board_.Tiles())
    if (!std::any_of(tray_.Tiles().begin(), tray_.Tiles().end(),
                     [&](const puzzle::Tile& t) { return t.id == tile.id; }))
      SetView(tile.id, nullptr);
  board_.Clear();
}

void GameScene::ClearStageTiles() {
  // Every slot of the stage goes: those of the tiles on the board, and the
  // empty ones of tiles taken away, which would otherwise stay into the next.
  for (auto* layer : TransLayerList)
    for (const auto& slot : layer->gameObject()->children()) host::GameObject::Destroy(slot.get());
  board_.ClearTiles();
  // The tray's views are found through the view table, so this loop must run before the table and
  // the tray are cleared.
  for (auto* tile : TrayTiles()) {
    if (!tile) continue;
    if (tile->OriginParent) host::GameObject::Destroy(tile->OriginParent->gameObject());
    host::GameObject::Destroy(tile->gameObject());
  }
  tray_.Clear();
  views_.clear();
  otherViews_.clear();
}

// --- The model's views ------------------------------------------------------------

ItemIconView* GameScene::ViewOf(int id) const {
  // An id beyond the end of the vector falls through to the map and, if it is not there either,
  // gives null. A null entry in the vector means the id has no view.
  if (id >= 0 && static_cast<std::size_t>(id) < views_.size())
    return views_[static_cast<std::size_t>(id)];
  auto it = otherViews_.find(id);
  return it == otherViews_.end() ? nullptr : it->second;
}

void GameScene::SetView(int id, ItemIconView* view) {
  // A stage's ids are small (layer, row and cell of a grid); others go aside.
  if (id >= 0 && id < kDenseIds) {
    const auto at = static_cast<std::size_t>(id);
    // Grows on demand and fills the gap with null, so ids may arrive in any order.
    if (at >= views_.size()) views_.resize(at + 1, nullptr);
    views_[at] = view;
  } else if (view) {
    otherViews_[id] = view;
  } else {
    otherViews_.erase(id);
  }
}

// Tiles without a view are left out, so the result can be shorter than the list given and its
// positions need not match the model's.
std::vector<ItemIconView*> GameScene::ViewsOf(const std::vector<puzzle::Tile>& tiles) const {
  std::vector<ItemIconView*> out;
  out.reserve(tiles.size());
  for (const auto& t : tiles)
    if (auto* v = ViewOf(t.id)) out.push_back(v);
  return out;
}

std::vector<ItemIconView*> GameScene::BoardTiles() const {
  return ViewsOf(board_.Tiles());
}

std::vector<ItemIconView*> GameScene::BoardTiles(int layer) const {
  auto it = board_.Layers().find(layer);
  return it == board_.Layers().end() ? std::vector<ItemIconView*>{} : ViewsOf(it->second.tiles);
}

std::vector<ItemIconView*> GameScene::TrayTiles() const {
  return ViewsOf(tray_.Tiles());
}

std::vector<ItemIconView*> GameScene::UndoTiles() const {
  return ViewsOf(tray_.UndoList());
}

puzzle::Tile GameScene::TileOf(const ItemIconView& view) const {
  // The board's own record comes first; a tile that has left it, such as one in the tray, is
  // described from its view.
  if (const auto* t = board_.Find(view.Data.Id)) return *t;
  return {view.Data.Id, view.Layer, view.Data.X, view.Data.Y, view.Type};
}

void GameScene::SetKind(ItemIconView& view, int kind) {
  // Both copies change together, because AddToDic and TileOf read the kind back from the view.
  view.Type = kind;
  board_.SetKind(view.Data.Id, kind);
}

// --- Cover test -------------------------------------------------------------------

void GameScene::ShowAllMask() {
  // Gives every tile on the board the uncovered face, whatever lies on it, until UpdateMaskStatus
  // runs again.
  for (int key = 1; key <= RealTotalLayer; ++key)
    for (auto* tile : BoardTiles(key)) tile->Mask(true);
}

// Darkens the tiles of layer low that a tile of layer high covers. It does not turn a tile bright
// again, so the faces must be reset first, and it looks at this one pair of layers only. A layer
// that is not on the board changes nothing.
void GameScene::ChangeStatus(int high, int low) {
  const auto& layers = board_.Layers();
  auto hi = layers.find(high);
  auto lo = layers.find(low);
  if (hi == layers.end() || lo == layers.end()) return;
  for (const auto& l : lo->second.tiles) {
    const auto below = puzzle::PlaceOf(low, l.x, l.y, lo->second.offset);
    for (const auto& h : hi->second.tiles)
      if (puzzle::Covers(puzzle::PlaceOf(high, h.x, h.y, hi->second.offset), below))
        if (auto* view = ViewOf(l.id)) view->Mask(false);
  }
}

void GameScene::UpdateMaskStatus() {
  // Top layer down, each layer in list order; each view redraws only when
  // its face changes.
  const auto& answers = cover_.Free(board_);
  for (std::size_t i = 0; i < answers.ids.size(); ++i)
    if (auto* view = ViewOf(answers.ids[i])) view->Mask(answers.free[i] != 0);
}
