// GameScene: dealing the kinds of a stage and its question tiles.
#include <algorithm>
#include <set>

#include "host/log.h"
#include "puzzle/game_scene.h"
#include "puzzle/item_icon_view.h"
#include "puzzle/model/deal_check.h"
#include "puzzle/model/dealing.h"

// Kind numbers from the dealing model go to the tile views as they are, so both sides must use the
// same number for the special kind. A mismatch stops the build here.
static_assert(ItemIconView::kSpecialKind == puzzle::kSpecialKind, "one special kind");

namespace {

int TileKindCount() {
  return GameManager::Instance().GetTileTotalCount();
}

// Filled with 1 up to the kind count on first use, then kept in GameManager. Callers get a
// reference to that shared list, so a shuffle by one caller is the order the next one finds.
std::vector<int>& KindList() {
  auto& list = GameManager::Instance().TileTypeList;
  if (list.empty())
    for (int k = 1; k <= TileKindCount(); ++k) list.push_back(k);
  return list;
}

}  // namespace

// Only collects the numbers of a stage into a plan and leaves the verdict to puzzle::CheckDeal;
// the board and the scene's dealing lists stay untouched.
std::string GameScene::CheckDealing(const LevelTemplate& row, int tiles) const {
  puzzle::DealPlan plan;
  plan.tiles = tiles;
  plan.kindCount = TileKindCount();
  plan.levelTileNumber = row.LevelTileNumber;
  const int S = _TripleTownData.Size;
  if (row.IsLvAppoint) {
    plan.goal = puzzle::DealPlan::Goal::Designed;
    for (const auto& layer : _TripleTownData.LayerInfoList) {
      // The set starts empty for each layer, so a cell may hold one tile per layer but not two in
      // the same one. With Size 8, a second entry at (8,3) and an entry at (9,3) both add nothing.
      std::set<std::pair<int, int>> seen;
      for (const auto& c : layer.IconDataList)
        if (c.X >= 1 && c.X <= S && c.Y >= 1 && c.Y <= S && seen.insert({c.X, c.Y}).second)
          plan.designedKinds.push_back(c.T);
    }
  } else if (row.TaskType == EnumTaskType::EliminateCount) {
    plan.goal = puzzle::DealPlan::Goal::TripleCount;
  } else if (row.TaskType == EnumTaskType::EliminateTypeAndCount) {
    plan.goal = puzzle::DealPlan::Goal::PerKind;
    auto targets = SplitText(row.TargetTileList, '_');
    auto counts = SplitText(row.CountList, '_');
    auto creates = SplitText(row.CountCreateList, '_');
    // Three targets with only two counts set this flag, and the loop below then never indexes past
    // the end of a list.
    plan.goalListsShort = counts.size() < targets.size() || creates.size() < targets.size();
    for (std::size_t i = 0; i < targets.size() && !plan.goalListsShort; ++i)
      plan.goals.push_back({ParseInt(targets[i]), ParseInt(counts[i]), ParseInt(creates[i])});
    // The plan still carries the number of goal kinds, though their values were not read.
    if (plan.goalListsShort) plan.goals.resize(targets.size());
  } else {
    plan.goalName = std::string(EnumName(row.TaskType));
  }
  return puzzle::CheckDeal(plan);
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
  // Tiles and kinds are walked in step, and the first 0 ends the deal: 4,4,4,0 over six tiles sets
  // three, leaves index at 3 and does not touch the other tiles. The list must be as long as tiles
  // or hold a 0 before its end.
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
    // A missing or unreadable entry becomes 0, so both count lists stay as long as the target
    // list.
    TypeListCount.push_back(i < counts.size() ? ParseIntOr(counts[i], 0) : 0);
    TypeCreatListCount.push_back(i < creates.size() ? ParseIntOr(creates[i], 0) : 0);
  }
  const puzzle::Dealer dealer(&GameScene::RandomRange, TileKindCount());
  const auto goalKinds = dealer.GoalKinds(targetKinds);
  for (int kind : goalKinds) TypeList.push_back(std::to_string(kind));
  // The error is only logged; the deal below goes on.
  if (row.LevelTileNumber < static_cast<int>(TypeList.size()))
    host::Log::Error("配置错误LevelTileNumber数量需要不小于种类数量值");
  // The last argument is the number of kinds left beside the goals: LevelTileNumber 10 with 3 goal
  // kinds gives 7.
  deal(dealer.Goals(tiles.size(), goalKinds, TypeCreatListCount,
                    row.LevelTileNumber - static_cast<int>(goalKinds.size())));
}

// Stages are split by '_' and layers by ','. "2,0,3_4" at progress 1 masks two tiles on layer 1
// and three on layer 3; at progress 2 it masks four on layer 1.
void GameScene::SetMaskIcons() {
  if (!levelRow_ || levelRow_->MaskIcon.empty()) return;
  auto stages = SplitText(levelRow_->MaskIcon, '_');
  // Progress counts from 1. A progress of 0 wraps to a huge index, which the range check below
  // turns away.
  auto at = static_cast<std::size_t>(CurrentLevelProgress - 1);
  if (at >= stages.size() || stages[at].empty()) return;
  auto entries = SplitText(stages[at], ',');
  for (std::size_t i = 0; i < entries.size(); ++i) {
    int count = ParseIntOr(entries[i], 0);
    auto* list = board_.LayerTiles(static_cast<int>(i) + 1);
    if (!list || count <= 0) continue;
    // Taking the first entries after a shuffle gives a random choice without repeats. A count
    // above the layer's size masks the whole layer.
    Shuffle(*list);
    for (int k = 0; k < count && k < static_cast<int>(list->size()); ++k) {
      if (auto* view = ViewOf((*list)[static_cast<std::size_t>(k)].id)) {
        view->ShowMaskIcon();
        view->ShowMask = true;
      }
    }
  }
}
