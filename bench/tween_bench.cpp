// 1,000 running tweens advanced by one frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "host/engine.h"
#include "host/game_object.h"
#include "host/log.h"
#include "host/tween/transform_tweens.h"
#include "host/tween/tween_manager.h"
#include "host/tween/value_tweens.h"

namespace {

// Calls the tween manager's Update directly, so the loop times the tweens without the rest of an
// engine frame. The 1,000 tweens are made and started before it.
void BM_ThousandTweensOneFrame(benchmark::State& state) {
  host::Log::SetMuted(true);
  host::Engine engine;
  std::vector<host::GameObject*> objects;
  for (int i = 0; i < 1000; ++i) objects.push_back(host::GameObject::Create("T"));
  float sink = 0;
  auto* manager = host::tween::TweenManager::Current();
  // i % 4 deals the kinds out evenly, 250 of each: object 0 moves, object 1 scales, object 2
  // rotates, and for object 3 a plain value runs that leaves the object alone.
  for (int i = 0; i < 1000; ++i) {
    auto& t = objects[i]->transform();
    // A mix of the common kinds; endless so that none ends while measured.
    switch (i % 4) {
      case 0:
        host::tween::MoveLocal(t, {100, 50, 0}, 1).SetLoops(-1, host::tween::LoopType::Yoyo);
        break;
      case 1:
        host::tween::Scale(t, 2, 0.5f).SetLoops(-1).SetEase(host::tween::Ease::OutBack);
        break;
      case 2:
        host::tween::RotateZ(t, 720, 2).SetLoops(-1).SetEase(host::tween::Ease::InOutCubic);
        break;
      case 3:
        host::tween::Value(0, 1, 1, [&sink](float v) { sink += v; }).SetLoops(-1);
        break;
    }
  }
  engine.Step(1.0f / 60);  // everything started
  for (auto _ : state) {
    manager->Update();
    benchmark::DoNotOptimize(sink);
  }
  // An iteration counts as 1,000 items, so the items-per-second figure means tweens updated, not
  // frames.
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_ThousandTweensOneFrame)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
