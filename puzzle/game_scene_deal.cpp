// GameScene: dealing the kinds of a stage and its question tiles.
#include <algorithm>
#include <set>

#include "host/log.h"
#include "puzzle/game_scene.h"
#include "puzzle/item_icon_view.h"

namespace {

int TileKindCount() {
  return GameManager::Instance().GetTileTotalCount();
}

std::vector<int>& KindList() {
  auto& list = GameManager::Instance().TileTypeList;
  if (list.empty())
    for (int k = 1; k <= TileKindCount(); ++k) list.push_back(k);
  return list;
}

}  // namespace

std::string GameScene::CheckDealing(const LevelTemplate& row, int tiles) const {
  const int kinds = TileKindCount();
  const int S = _TripleTownData.Size;
  if (tiles <= 0) return "the stage has no tiles";
  if (row.IsLvAppoint) {
    std::map<int, int> count;
    for (const auto& layer : _TripleTownData.LayerInfoList) {
      std::set<std::pair<int, int>> seen;
      for (const auto& c : layer.IconDataList) {
        if (c.X < 1 || c.X > S || c.Y < 1 || c.Y > S || !seen.insert({c.X, c.Y}).second) continue;
        if (c.T != ItemIconView::kSpecialKind && (c.T < 1 || c.T > kinds))
          return "a designed tile has kind " + std::to_string(c.T) + " (kinds are 1 to " +
                 std::to_string(kinds) + " and 99)";
        ++count[c.T];
      }
    }
    for (auto [kind, n] : count)
      if (n % 3 != 0)
        return "kind " + std::to_string(kind) + " has " + std::to_string(n) +
               " tiles, which never all clear";
    return {};
  }
  if (row.TaskType == EnumTaskType::EliminateCount) {
    if (tiles % 3 != 0) return std::to_string(tiles) + " tiles do not come in threes";
    if (row.LevelTileNumber < 1 || row.LevelTileNumber > kinds)
      return "LevelTileNumber " + std::to_string(row.LevelTileNumber) + " is not from 1 to " +
             std::to_string(kinds);
    return {};
  }
  if (row.TaskType != EnumTaskType::EliminateTypeAndCount)
    return std::string("task type ") + std::string(EnumName(row.TaskType)) + " deals no kinds";
  auto targets = SplitText(row.TargetTileList, '_');
  auto counts = SplitText(row.CountList, '_');
  auto creates = SplitText(row.CountCreateList, '_');
  const int goals = static_cast<int>(targets.size());
  if (goals == 0) return "TargetTileList is empty";
  if (counts.size() < targets.size() || creates.size() < targets.size())
    return "CountList or CountCreateList has fewer entries than TargetTileList";
  int fixedGoals = 0, randomGoals = 0, dealt = 0;
  std::set<int> goalKinds;
  for (int i = 0; i < goals; ++i) {
    auto kind = ParseInt(targets[static_cast<std::size_t>(i)]);
    auto count = ParseInt(counts[static_cast<std::size_t>(i)]);
    auto create = ParseInt(creates[static_cast<std::size_t>(i)]);
    if (!kind || !count || !create) return "goal " + std::to_string(i + 1) + " is not numbers";
    if (*kind == 0) {
      ++randomGoals;
    } else if (*kind != ItemIconView::kSpecialKind && (*kind < 1 || *kind > kinds)) {
      return "goal kind " + std::to_string(*kind) + " does not exist";
    } else if (!goalKinds.insert(*kind).second) {
      return "goal kind " + std::to_string(*kind) + " is listed twice";
    } else if (*kind != ItemIconView::kSpecialKind) {
      ++fixedGoals;
    }
    if (*create < 0 || *create % 3 != 0)
      return "CountCreateList entry " + std::to_string(*create) + " is not a multiple of 3";
    dealt += *create;
  }
  if (randomGoals > kinds - fixedGoals) return "too few kinds are left for the random goals";
  if (dealt > tiles)
    return "the goals deal " + std::to_string(dealt) + " tiles and the stage has " +
           std::to_string(tiles);
  int rest = tiles - dealt;
  if (rest % 3 != 0) return std::to_string(rest) + " tiles outside the goals do not come in threes";
  if (rest >= 3) {
    if (row.LevelTileNumber - goals < 1)
      return "LevelTileNumber " + std::to_string(row.LevelTileNumber) +
             " leaves no kind for the tiles outside the goals";
    if (kinds - fixedGoals - randomGoals < 1) return "no kind is left outside the goals";
  }
  return {};
}

void GameScene::SetIcons() {
  if (!levelRow_ || levelRow_->IsLvAppoint) {
    // Designed level: the file's kinds stand; show them.
    for (auto& [key, list] : AllIconInfoDic)
      for (auto* t : list) t->ShowIcon();
    return;
  }
  const LevelTemplate& row = *levelRow_;
  index = 0;
  TypeList.clear();
  TypeListCount.clear();
  TypeCreatListCount.clear();
  std::vector<ItemIconView*> tiles;
  for (int key = RealTotalLayer; key >= 1; --key) {
    auto it = AllIconInfoDic.find(key);
    if (it == AllIconInfoDic.end()) continue;
    tiles.insert(tiles.end(), it->second.begin(), it->second.end());
  }
  auto& kindList = KindList();
  Shuffle(kindList);
  Shuffle(tiles);
  if (row.TaskType == EnumTaskType::EliminateCount) {
    std::size_t c = 0;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
      tiles[i]->Type = kindList[c % kindList.size()];
      tiles[i]->ShowIcon();
      if ((i + 1) % 3 == 0) c = (c + 1 >= static_cast<std::size_t>(TotalTypeNumber)) ? 0 : c + 1;
    }
    return;
  }
  if (row.TaskType != EnumTaskType::EliminateTypeAndCount) return;
  auto targets = SplitText(row.TargetTileList, '_');
  auto counts = SplitText(row.CountList, '_');
  auto creates = SplitText(row.CountCreateList, '_');
  for (std::size_t i = 0; i < targets.size(); ++i) {
    if (targets[i] != "0") TypeList.push_back(targets[i]);
    TypeListCount.push_back(i < counts.size() ? ParseIntOr(counts[i], 0) : 0);
    TypeCreatListCount.push_back(i < creates.size() ? ParseIntOr(creates[i], 0) : 0);
  }
  for (std::size_t i = 0; i < targets.size(); ++i)
    if (targets[i] == "0")
      TypeList.insert(TypeList.begin() + static_cast<std::ptrdiff_t>(i), ChooseRandomType());
  if (row.LevelTileNumber < static_cast<int>(TypeList.size()))
    host::Log::Error("配置错误LevelTileNumber数量需要不小于种类数量值");
  for (std::size_t i = 0; i < TypeList.size(); ++i)
    SetIconNumber(ParseIntOr(TypeList[i], 0), TypeCreatListCount[i], tiles);
  auto extra = SelectRandTypeList(row.LevelTileNumber - static_cast<int>(TypeList.size()));
  int remaining = static_cast<int>(tiles.size()) - index;
  if (remaining < 3 || extra.empty()) return;
  for (int r = 0; r < remaining / 3; ++r) {
    int kind = extra[static_cast<std::size_t>(RandomRange(0, static_cast<int>(extra.size())))];
    for (int k = 0; k < 3; ++k) {
      auto* t = tiles[static_cast<std::size_t>(index++)];
      t->Type = kind;
      t->ShowIcon();
    }
  }
}

std::string GameScene::ChooseRandomType() {
  std::vector<int> free;
  for (int k = 1; k <= TileKindCount(); ++k)
    if (std::find(TypeList.begin(), TypeList.end(), std::to_string(k)) == TypeList.end())
      free.push_back(k);
  if (free.empty()) return "1";  // the row check keeps this from happening
  return std::to_string(
      free[static_cast<std::size_t>(RandomRange(0, static_cast<int>(free.size())))]);
}

void GameScene::SetIconNumber(int type, int count, std::vector<ItemIconView*>& tempList) {
  if (count <= 0) return;
  for (int i = 0; i < count && index < static_cast<int>(tempList.size()); ++i) {
    auto* t = tempList[static_cast<std::size_t>(index++)];
    t->Type = type;
    t->ShowIcon();
  }
}

std::vector<int> GameScene::SelectRandTypeList(int count) {
  std::vector<int> free;
  for (int k = 1; k <= TileKindCount(); ++k)
    if (std::find(TypeList.begin(), TypeList.end(), std::to_string(k)) == TypeList.end())
      free.push_back(k);
  Shuffle(free);
  if (count < 0) count = 0;
  if (static_cast<std::size_t>(count) < free.size()) free.resize(static_cast<std::size_t>(count));
  return free;
}

void GameScene::SetMaskIcons() {
  if (!levelRow_ || levelRow_->MaskIcon.empty()) return;
  auto stages = SplitText(levelRow_->MaskIcon, '_');
  auto at = static_cast<std::size_t>(CurrentLevelProgress - 1);
  if (at >= stages.size() || stages[at].empty()) return;
  auto entries = SplitText(stages[at], ',');
  for (std::size_t i = 0; i < entries.size(); ++i) {
    int count = ParseIntOr(entries[i], 0);
    auto it = AllIconInfoDic.find(static_cast<int>(i) + 1);
    if (it == AllIconInfoDic.end() || count <= 0) continue;
    auto& list = it->second;
    Shuffle(list);
    for (int k = 0; k < count && k < static_cast<int>(list.size()); ++k) {
      list[static_cast<std::size_t>(k)]->ShowMaskIcon();
      list[static_cast<std::size_t>(k)]->ShowMask = true;
    }
  }
}
