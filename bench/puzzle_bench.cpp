// The puzzle board of a 300-tile, 8-layer level: building it, the cover
// test after a tap, and a frame of the scene while tiles fly to the tray.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/config/config_manager.h"
#include "core/save/player_data.h"
#include "core/services/game_manager.h"
#include "host/engine.h"
#include "host/log.h"
#include "puzzle/game_scene.h"
#include "puzzle/item_icon_view.h"
#include "puzzle/puzzle_components.h"

namespace {

constexpr const char* kLevel = "40";  // 300 tiles on 8 layers

class PuzzleBench {
 public:
  PuzzleBench() {
    host::Log::SetMuted(true);
    RegisterPuzzleComponents();
    engine_ = std::make_unique<host::Engine>();
    ConfigManager::Reset();
    PlayerData::Instance().SetLevel(40);
    engine_->scenes().LoadAsync("GameScene");
    engine_->Step();
    scene_ = GameScene::Instance.get();
  }
  ~PuzzleBench() {
    engine_.reset();
    host::Log::SetMuted(false);
  }
  host::Engine& engine() { return *engine_; }
  GameScene* scene() { return scene_; }
  int Tiles() const { return scene_ ? scene_->GetTotalRemain() : 0; }
  ItemIconView* FreeTile() {
    for (auto* v : scene_->BoardTiles())
      if (v->IsSetIcon) return v;
    return nullptr;
  }
  void Reload() {
    scene_->ClearStageTiles();
    scene_->ClearBeforeLevelData();
    engine_->Step();
    scene_->IsGameOver = false;
  }

 private:
  std::unique_ptr<host::Engine> engine_;
  GameScene* scene_ = nullptr;
};

void BM_PuzzleLoadBoard(benchmark::State& state) {
  PuzzleBench bench;
  if (!bench.scene() || bench.Tiles() != 300) {
    state.SkipWithError("level 40 is not a 300-tile board");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    bench.Reload();
    state.ResumeTiming();
    bench.scene()->LoadGameMap(kLevel, 1);
  }
  state.counters["tiles"] = bench.Tiles();
}
BENCHMARK(BM_PuzzleLoadBoard)->Unit(benchmark::kMillisecond);

void BM_PuzzleCoverAfterTap(benchmark::State& state) {
  PuzzleBench bench;
  if (!bench.scene()) return state.SkipWithError("no puzzle scene");
  auto* scene = bench.scene();
  for (auto _ : state) {
    // A tap takes a free tile off the board; Undo would put it back.
    state.PauseTiming();
    auto* tile = bench.FreeTile();
    scene->RemoveFromAllIconInfoDic(tile);
    state.ResumeTiming();
    scene->UpdateMaskStatus();
    state.PauseTiming();
    scene->AddToDic(tile->Layer, tile);
    scene->UpdateMaskStatus();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PuzzleCoverAfterTap)->Unit(benchmark::kMicrosecond);

void BM_PuzzleFrameWhileTilesFly(benchmark::State& state) {
  PuzzleBench bench;
  if (!bench.scene()) return state.SkipWithError("no puzzle scene");
  auto* scene = bench.scene();
  int frame = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (frame++ % 6 == 0) {
      if (scene->GetTotalRemain() < 30 || scene->IsGameOver) {
        bench.Reload();
        scene->LoadGameMap(kLevel, 1);
      }
      // Three tiles of one kind at a time, so the tray never fills.
      if (auto* first = bench.FreeTile()) {
        int kind = first->Type;
        int sent = 0;
        for (auto* v : scene->BoardTiles())
          if (sent < 3 && v->IsSetIcon && v->Type == kind) {
            v->ItemMove();
            ++sent;
          }
      }
    }
    state.ResumeTiming();
    bench.engine().Step();
  }
}
BENCHMARK(BM_PuzzleFrameWhileTilesFly)->Unit(benchmark::kMicrosecond);

}  // namespace
