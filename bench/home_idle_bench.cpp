// An idle frame of the home scene, reached as the program reaches it: the
// game wired and started from its start-up scene, through the logos and the
// loading scene, and left to settle. Nothing is tapped; the wall clock runs
// with the frames. The counter is the heap allocations of one frame.
// Argument: how many lives are still to come back (0: full, no countdown;
// otherwise the lives clock counts down on screen).
#include <benchmark/benchmark.h>

#include <string>

#include "app/game_wiring.h"
#include "bench/alloc_counter.h"
#include "core/app/game_launch.h"
#include "home/store_scene.h"
#include "host/engine.h"
#include "host/log.h"
#include "host/scene.h"

namespace {

constexpr std::int64_t kClockStart = 1'800'000'000;  // a fixed start, so runs compare

void BM_HomeIdleFrame(benchmark::State& state) {
  host::Log::SetMuted(true);
  {
    host::Engine engine;
    InstallGame(engine);  // unwired again with the engine
    engine.clock().StartAt(kClockStart);
    // The guides are done, so the home shows itself rather than the guide's mask.
    engine.prefs().SetString("Guidev1", "Guide_MainTask,Guide_PlayGame,Guide_SecondTask");
    if (int missing = static_cast<int>(state.range(0)); missing > 0) {
      engine.prefs().SetInt("LifeCountv1", 5 - missing);
      engine.prefs().SetString("LifeTimev1", std::to_string(kClockStart + 1800LL * missing));
    }
    bool started = GameLaunch::LoadLaunchScene(engine);
    // Logos, the channel's notices and the loading scene take under ten seconds.
    for (int i = 0; started && i < 60 * 10 && engine.scenes().activeSceneName() != "StoreScene";
         ++i)
      engine.Step();
    if (!started || !StoreScene::Instance.get() || !StoreScene::Instance->IsBuilt()) {
      state.SkipWithError("the home scene did not start");
    } else {
      engine.RunFor(3);  // the entrance tweens end
      auto before = bench::Allocations();
      std::int64_t allocating = 0;
      for (auto _ : state) {
        auto at = bench::Allocations();
        engine.Step();
        allocating += bench::Allocations() != at;
      }
      state.counters["allocs/frame"] = benchmark::Counter(
          static_cast<double>(bench::Allocations() - before), benchmark::Counter::kAvgIterations);
      // Frames that allocate at all: a blink, a second of the lives clock, a retry.
      state.counters["allocating_frames"] =
          benchmark::Counter(static_cast<double>(allocating), benchmark::Counter::kAvgIterations);
    }
  }
  host::Log::SetMuted(false);
}
BENCHMARK(BM_HomeIdleFrame)
    ->Arg(0)
    ->Arg(2)
    ->Iterations(1200)  // 20 s of game time, each repetition
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace
