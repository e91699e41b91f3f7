#pragma once
// Fixtures of the puzzle's tests (header only): a run of the real puzzle
// scene (level 1 loads at wake), and small boards handed to it directly.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/app/testing/core_test_support.h"
#include "core/config/level_template.h"
#include "core/save/player_data.h"
#include "puzzle/game_scene.h"
#include "puzzle/item_icon_view.h"
#include "puzzle/puzzle_components.h"

namespace puzzle_testing {

struct Cell {
  int x, y, kind = 0;
};
struct LayerSpec {
  std::vector<Cell> cells;
  int offsetX = 0, offsetY = 0, layerX = 0, layerY = 0;
};

inline TripleTownData Board(std::vector<LayerSpec> layers, int size = 7, int scaleRect = 756) {
  TripleTownData d;
  d.Size = size;
  d.ScaleRect = scaleRect;
  int id = 0;
  for (const auto& l : layers) {
    LayerInfo info;
    info.offsetX = l.offsetX;
    info.offsetY = l.offsetY;
    info.LayerX = l.layerX;
    info.LayerY = l.layerY;
    for (const auto& c : l.cells) info.IconDataList.push_back({id++, c.x, c.y, c.kind});
    d.LayerInfoList.push_back(info);
  }
  return d;
}

// A designed row (kinds from the board) with a triple-count goal.
inline std::shared_ptr<LevelTemplate> DesignedRow(const std::string& matchCount = "300") {
  auto row = std::make_shared<LevelTemplate>();
  row->IsLvAppoint = true;
  row->LevelType = EnumTileType::tile_season01_;
  row->LevelName = "Levels/Fixture";
  row->LevelTileNumber = 3;
  row->TaskType = EnumTaskType::EliminateCount;
  row->MatchCount = matchCount;
  return row;
}

// n tiles side by side on one layer, row 1 and up, with these kinds.
inline LayerSpec Row(std::initializer_list<int> kinds) {
  LayerSpec l;
  int i = 0;
  for (int k : kinds) {
    l.cells.push_back({1 + i % 7, 1 + i / 7, k});
    ++i;
  }
  return l;
}

// Ticks the game's timers (DelayDoAction) as the application object does.
class TimerTicker : public host::Component {
 public:
  HOST_COMPONENT(TimerTicker)
  void OnFrame() override {
    if (GameApplication::Instance()) return;  // the application object ticks them
    if (auto* manager = GameManager::Existing()) manager->_ActionMainManager.UpdateLogic();
  }
};

class PuzzleRun : public core_testing::CoreRun {
 protected:
  void SetUp() override {
    RegisterPuzzleComponents();
    auto* ticker = host::GameObject::Create("TimerTicker");
    ticker->AddComponent<TimerTicker>();
    host::GameObject::KeepAcrossLoads(ticker);
    PlayerData::Instance().SetLevel(1);
    bool done = false;
    engine().scenes().LoadAsync("GameScene", [&](bool) { done = true; });
    engine().Step();
    ASSERT_TRUE(done);
    scene = GameScene::Instance.get();
    ASSERT_NE(scene, nullptr);
    // Play as after the goal banner.
    scene->IsGameStart = true;
    if (auto* mask = scene->ccGameMaskPoint()) mask->SetActive(false);
  }

  // Replaces the board with a fixture; false when the stage was refused.
  bool Load(TripleTownData data, std::shared_ptr<LevelTemplate> row = DesignedRow()) {
    scene->ClearStageTiles();
    scene->ClearBeforeLevelData();
    scene->IsGameOver = false;
    // Play as after the goal banner.
    scene->IsGameStart = true;
    if (auto* mask = scene->ccGameMaskPoint()) mask->SetActive(false);
    scene->GameOver = [s = scene](bool win) { s->GameOverFuc(win); };
    bool ok = scene->LoadStage(row, std::move(data), "fixture");
    engine().Step();
    return ok;
  }

  // The scene entered anew at that level, its goal banner just shown; also
  // kept as `scene`.
  GameScene* EnterLevel(int level) {
    PlayerData::Instance().SetLevel(level);
    bool done = false;
    engine().scenes().LoadAsync("GameScene", [&](bool) { done = true; });
    engine().Step();
    EXPECT_TRUE(done);
    scene = GameScene::Instance.get();
    return scene;
  }

  std::vector<ItemIconView*> Layer(int key) { return scene->BoardTiles(key); }
  ItemIconView* At(int key, int x, int y) {
    for (auto* v : scene->BoardTiles(key))
      if (v->Data.X == x && v->Data.Y == y) return v;
    return nullptr;
  }
  std::vector<int> TrayKinds() const {
    std::vector<int> out;
    for (const auto& t : scene->TrayModel().Tiles()) out.push_back(t.kind);
    return out;
  }
  // Every tile of the model has its view, which shows the tile's layer,
  // cell and kind; the board's views take no tray slot.
  void ExpectViewsMatchTheModel() {
    for (const auto& t : scene->BoardModel().Tiles()) {
      auto* v = scene->ViewOf(t.id);
      ASSERT_NE(v, nullptr) << "board tile " << t.id;
      EXPECT_EQ(v->Layer, t.layer) << "tile " << t.id;
      EXPECT_EQ(std::make_pair(v->Data.X, v->Data.Y), std::make_pair(t.x, t.y)) << "tile " << t.id;
      EXPECT_EQ(v->Type, t.kind) << "tile " << t.id;
    }
    for (const auto& t : scene->TrayModel().Tiles()) {
      auto* v = scene->ViewOf(t.id);
      ASSERT_NE(v, nullptr) << "tray tile " << t.id;
      EXPECT_EQ(v->Type, t.kind) << "tile " << t.id;
      EXPECT_EQ(scene->BoardModel().Find(t.id), nullptr) << "tile " << t.id << " is on both";
    }
  }
  // Lets the flights land and the eliminations run.
  void Settle(float seconds = 0.6f) { engine().RunFor(seconds); }

  GameScene* scene = nullptr;
};

}  // namespace puzzle_testing
