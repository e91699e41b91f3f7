// GameScene: dealing the kinds of a stage and its question tiles.
#include <algorithm>
#include <set>

#include "host/log.h"
#include "puzzle/game_scene.h"
#include "puzzle/item_icon_view.h"
#include "puzzle/model/dealing.h"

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
    for (auto* t : BoardTiles()) t->ShowIcon();
    return;
  }
  const LevelTemplate& row = *levelRow_;
  index = 0;
  TypeList.clear();
  TypeListCount.clear();
  TypeCreatListCount.clear();
  std::vector<ItemIconView*> tiles;
  for (int key = RealTotalLayer; key >= 1; --key) {
    auto layer = BoardTiles(key);
    tiles.insert(tiles.end(), layer.begin(), layer.end());
  }
  auto& kindList = KindList();
  Shuffle(kindList);
  Shuffle(tiles);
  auto deal = [&](const std::vector<int>& kinds) {
    for (std::size_t i = 0; i < tiles.size() && kinds[i] != 0; ++i) {
      SetKind(*tiles[i], kinds[i]);
      tiles[i]->ShowIcon();
      index = static_cast<int>(i) + 1;
    }
  };
  if (row.TaskType == EnumTaskType::EliminateCount) {
    deal(puzzle::Dealer::Triples(tiles.size(), kindList, TotalTypeNumber));
    return;
  }
  if (row.TaskType != EnumTaskType::EliminateTypeAndCount) return;
  auto targets = SplitText(row.TargetTileList, '_');
  auto counts = SplitText(row.CountList, '_');
  auto creates = SplitText(row.CountCreateList, '_');
  std::vector<int> targetKinds;
  for (std::size_t i = 0; i < targets.size(); ++i) {
    targetKinds.push_back(ParseIntOr(targets[i], 0));
    TypeListCount.push_back(i < counts.size() ? ParseIntOr(counts[i], 0) : 0);
    TypeCreatListCount.push_back(i < creates.size() ? ParseIntOr(creates[i], 0) : 0);
  }
  const puzzle::Dealer dealer(&GameScene::RandomRange, TileKindCount());
  const auto goalKinds = dealer.GoalKinds(targetKinds);
  for (int kind : goalKinds) TypeList.push_back(std::to_string(kind));
  if (row.LevelTileNumber < static_cast<int>(TypeList.size()))
    host::Log::Error("配置错误LevelTileNumber数量需要不小于种类数量值");
  deal(dealer.Goals(tiles.size(), goalKinds, TypeCreatListCount,
                    row.LevelTileNumber - static_cast<int>(goalKinds.size())));
}

void GameScene::SetMaskIcons() {
  if (!levelRow_ || levelRow_->MaskIcon.empty()) return;
  auto stages = SplitText(levelRow_->MaskIcon, '_');
  auto at = static_cast<std::size_t>(CurrentLevelProgress - 1);
  if (at >= stages.size() || stages[at].empty()) return;
  auto entries = SplitText(stages[at], ',');
  for (std::size_t i = 0; i < entries.size(); ++i) {
    int count = ParseIntOr(entries[i], 0);
    auto* list = board_.LayerTiles(static_cast<int>(i) + 1);
    if (!list || count <= 0) continue;
    Shuffle(*list);
    for (int k = 0; k < count && k < static_cast<int>(list->size()); ++k) {
      if (auto* view = ViewOf((*list)[static_cast<std::size_t>(k)].id)) {
        view->ShowMaskIcon();
        view->ShowMask = true;
      }
    }
  }
}
