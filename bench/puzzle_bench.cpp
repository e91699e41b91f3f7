// The puzzle board of a 300-tile, 8-layer level: building it, the cover
// test after a tap, and a frame of the scene while tiles fly to the tray (also
// on made-up boards of 300 and 2,448 tiles, to see how a frame grows with the
// board, and at rest).
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include "core/config/config_manager.h"
#include "core/save/player_data.h"
#include "core/services/game_manager.h"
#include "host/engine.h"
#include "host/log.h"
#include "host/ui/ui_system.h"
#include "puzzle/game_scene.h"
#include "puzzle/item_icon_view.h"
#include "puzzle/level/triple_town_data.h"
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
  // Tiles of the kind with the most free tiles fly to the tray, as many as
  // make a three with those of that kind already there, so the tray never
  // fills; false when no kind can make a three.
  bool SendThreeOfAKind() {
    auto [free, inTray] = CountKinds();
    int kind = -1, need = 0;
    for (auto [k, n] : free) {
      int want = 3 - inTray[k] % 3;
      if (n >= want && (kind < 0 || n > free[kind])) kind = k, need = want;
    }
    return kind >= 0 && Send(kind, need);
  }
  // One free tile to the tray, as a player picks it: of a kind already in the
  // tray (the one with most there), else of the kind with the most free tiles;
  // false when no free tile is left.
  bool SendOne() {
    auto [free, inTray] = CountKinds();
    int kind = -1;
    auto score = [&](int k) { return std::pair(inTray[k] % 3, free[k]); };
    for (auto [k, n] : free)
      if (kind < 0 || score(k) > score(kind)) kind = k;
    return kind >= 0 && Send(kind, 1);
  }
  // Out of line, so that a profile tells a load apart from the frames measured.
  [[gnu::noinline]] void Reload() {
    scene_->ClearStageTiles();
    scene_->ClearBeforeLevelData();
    engine_->Step();
    scene_->IsGameOver = false;
  }
  // Level 40 dealt again, its first second (the board coming in) run.
  void Redeal() {
    Reload();
    scene_->LoadGameMap(kLevel, 1);
    engine_->RunFrames(60);
  }
  // A board of `tiles` tiles on 8 full layers of an 18 x 18 grid (level 40's
  // kinds and goals), or level 40 itself when tiles is 0.
  bool Load(int tiles) {
    if (tiles == 0) return scene_->LoadGameMap(kLevel, 1);
    TripleTownData data;
    data.TotalLayer = 8;
    data.TotalTypeNumber = 12;
    data.Size = 18;
    data.ScaleRect = 756;
    data.X = data.Y = 756;
    int id = 0;
    for (int layer = 0; layer < 8; ++layer) {
      LayerInfo info;
      const int count = tiles * (layer + 1) / 8 - tiles * layer / 8;
      for (int k = 0; k < count; ++k)
        info.IconDataList.push_back({id++, 1 + k % 17, 1 + k / 17, 0});
      data.LayerInfoList.push_back(std::move(info));
    }
    return scene_->LoadStage(scene_->CurrentRow(), std::move(data), "bench");
  }

 private:
  // Free tiles on the board and tiles in the tray, by kind.
  std::pair<std::map<int, int>, std::map<int, int>> CountKinds() const {
    std::map<int, int> free, inTray;
    for (auto* v : scene_->BoardTiles())
      if (v->IsSetIcon) ++free[v->Type];
    for (auto* v : scene_->TrayTiles()) ++inTray[v->Type];
    return {free, inTray};
  }
  // Up to `count` free tiles of a kind to the tray; true when one went.
  bool Send(int kind, int count) {
    int sent = 0;
    for (auto* v : scene_->BoardTiles())
      if (sent < count && v->IsSetIcon && v->Type == kind) {
        v->ItemMove();
        ++sent;
      }
    return sent > 0;
  }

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

// Tiles that make a three fly to the tray every sixth frame. A board that
// can make no more threes loads again, and its first second (the board
// coming in) runs outside the timing: a frame while tiles fly, not the first
// frame of a level.
void BM_PuzzleFrameWhileTilesFly(benchmark::State& state) {
  PuzzleBench bench;
  if (!bench.scene()) return state.SkipWithError("no puzzle scene");
  auto* scene = bench.scene();
  int frame = 0, loads = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (frame++ % 6 == 0 &&
        (scene->GetTotalRemain() < 30 || scene->IsGameOver || !bench.SendThreeOfAKind())) {
      bench.Redeal();
      ++loads;
      bench.SendThreeOfAKind();
    }
    state.ResumeTiming();
    bench.engine().Step();
  }
  state.counters["loads"] = loads;
}
BENCHMARK(BM_PuzzleFrameWhileTilesFly)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Argument: frames between taps. One tile flies to the tray at each tap, as
// a player sends them (20 frames: three taps a second, a fast player); every
// frame from the tap to the next is measured, the triples' effects included.
// The tap's own work (the cover of the tiles below) is BM_PuzzleCoverAfterTap.
void BM_PuzzleFrameAtAPlayersPace(benchmark::State& state) {
  PuzzleBench bench;
  if (!bench.scene()) return state.SkipWithError("no puzzle scene");
  auto* scene = bench.scene();
  const int every = static_cast<int>(state.range(0));
  int frame = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (frame++ % every == 0 && (scene->GetTotalRemain() < 30 || scene->IsGameOver ||
                                 scene->TrayTiles().size() >= 6 || !bench.SendOne())) {
      bench.Redeal();
      bench.SendOne();
    }
    state.ResumeTiming();
    bench.engine().Step();
  }
}
BENCHMARK(BM_PuzzleFrameAtAPlayersPace)
    ->Arg(20)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Argument: tiles on a made-up board. Three tiles of a kind fly to the tray
// every sixth frame, so a few tiles are always on the move.
void BM_PuzzleBoardFrameWhileTilesFly(benchmark::State& state) {
  const int tiles = static_cast<int>(state.range(0));
  // A won or lost board starts again in a new engine: the end of a game runs
  // on for a while and holds its tiles.
  std::unique_ptr<PuzzleBench> bench;
  auto start = [&] {
    bench.reset();
    bench = std::make_unique<PuzzleBench>();
    if (!bench->scene()) return false;
    bench->Reload();
    if (!bench->Load(tiles) || bench->Tiles() != tiles) return false;
    bench->engine().RunFrames(120);
    return true;
  };
  if (!start()) return state.SkipWithError("the board does not load");
  int frame = 0;
  std::int64_t laidOut = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (frame++ % 6 == 0) {
      auto* scene = bench->scene();
      bool sent = scene->GetTotalRemain() >= 30 && !scene->IsGameOver && bench->SendThreeOfAKind();
      if (!sent && (!start() || !bench->SendThreeOfAKind())) break;
    }
    state.ResumeTiming();
    auto passes = host::ui::UiSystem::Of(bench->engine()).layoutPasses();
    bench->engine().Step();
    if (host::ui::UiSystem::Of(bench->engine()).layoutPasses() != passes)
      laidOut += host::ui::UiSystem::Of(bench->engine()).nodesLaidOut();
  }
  state.counters["tiles"] = tiles;
  // Interface nodes laid out again in a frame, on average.
  state.counters["laid_out/frame"] =
      benchmark::Counter(static_cast<double>(laidOut), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PuzzleBoardFrameWhileTilesFly)
    ->Arg(300)
    ->Arg(2448)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A frame of the level with nothing moving.
void BM_PuzzleFrameAtRest(benchmark::State& state) {
  PuzzleBench bench;
  if (!bench.scene()) return state.SkipWithError("no puzzle scene");
  bench.engine().RunFrames(300);
  for (auto _ : state) bench.engine().Step();
}
BENCHMARK(BM_PuzzleFrameAtRest)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
