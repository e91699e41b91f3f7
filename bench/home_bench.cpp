// Waking the home scene: from its scene file to its first drawn frame (the
// controller's wake with the doll, the room and the counters, then the
// layout pass that builds the draw list).
#include <benchmark/benchmark.h>

#include <memory>

#include "core/config/config_manager.h"
#include "core/save/player_data.h"
#include "core/services/game_manager.h"
#include "home/home_components.h"
#include "home/store_scene.h"
#include "host/engine.h"
#include "host/log.h"
#include "host/ui/ui_system.h"

namespace {

void BM_HomeSceneWake(benchmark::State& state) {
  host::Log::SetMuted(true);
  RegisterHomeComponents();
  auto engine = std::make_unique<host::Engine>();
  ConfigManager::Reset();
  // Guides done, so the frame draws the whole home rather than the mask.
  for (auto point : {EnumGuidePoint::Guide_MainTask, EnumGuidePoint::Guide_PlayGame,
                     EnumGuidePoint::Guide_SecondTask})
    GameManager::Instance().SaveGuide(point);
  engine->scenes().LoadAsync("StoreScene");
  engine->Step();
  if (!StoreScene::Instance.get() || !StoreScene::Instance->IsBuilt()) {
    state.SkipWithError("the home scene did not start");
  } else {
    for (auto _ : state) {
      engine->scenes().LoadAsync("StoreScene");
      engine->Step();
      benchmark::DoNotOptimize(host::ui::UiSystem::Of(*engine).drawList().size());
    }
    state.counters["drawn"] =
        static_cast<double>(host::ui::UiSystem::Of(*engine).drawList().size());
  }
  engine.reset();
  host::Log::SetMuted(false);
}
BENCHMARK(BM_HomeSceneWake)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

}  // namespace
