// Layout and hit testing of a canvas of 1,000 elements.
#include <benchmark/benchmark.h>

#include "bench/alloc_counter.h"

#include "host/engine.h"
#include "host/game_object.h"
#include "host/log.h"
#include "host/ui/button.h"
#include "host/ui/canvas.h"
#include "host/ui/image.h"
#include "host/ui/layout_group.h"
#include "host/ui/text.h"
#include "host/ui/ui_driver.h"
#include "host/ui/ui_system.h"
#include "host/ui/ui_test_fixture.h"

namespace {

using namespace host;
using namespace host::ui;
using host::ui::testing::MakeRect;

// 20 panels of 49 cells (a grid in every other panel) with a label each:
// about 1,000 elements.
void Build() {
  // A panel brings itself, 48 cells and a label, which is 50 objects, so 20 panels give 1,000
  // elements below the canvas. No engine is passed in: the callers create theirs first.
  auto* root = GameObject::Create("Canvas");
  root->AddComponent<Canvas>();
  root->AddComponent<GraphicRaycaster>();
  auto* scaler = root->AddComponent<CanvasScaler>();
  scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {768, 1280};
  // Four columns and five rows: panel 7 is in column 3 of row 1 and so stands at (540, 250).
  for (int p = 0; p < 20; ++p) {
    auto* panel =
        MakeRect("Panel", root, {static_cast<float>(p % 4) * 180, static_cast<float>(p / 4) * 250},
                 {170, 240});
    panel->AddComponent<Image>();
    if (p % 2 == 0) {
      auto* grid = panel->AddComponent<GridLayoutGroup>();
      grid->cellSize = {22, 30};
    }
    // Cells get places in rows of seven, 24 by 32 apart: cell 47 is given (120, 192). Every eighth
    // cell, from cell 0 on, is also a button, which makes 6 in a panel and 120 on the canvas.
    for (int c = 0; c < 48; ++c) {
      auto* cell =
          MakeRect("Cell", panel, {static_cast<float>(c % 7) * 24, static_cast<float>(c / 7) * 32},
                   {22, 30});
      cell->AddComponent<Image>();
      if (c % 8 == 0) cell->AddComponent<Button>();
    }
    auto* label = MakeRect("Label", panel, {0, 220}, {170, 20});
    label->AddComponent<Text>()->SetText("Panel <color=#ff0000>label</color>");
  }
}

void BM_UiLayoutPass(benchmark::State& state) {
  Log::SetMuted(true);
  Engine engine;
  Build();
  auto& ui = UiSystem::Of(engine);
  // The layout is called directly on a canvas that does not change between calls, so the rest of a
  // frame stays out of the time.
  for (auto _ : state) {
    ui.Layout();
    benchmark::DoNotOptimize(ui.drawList().begin());
  }
  state.counters["drawn"] = static_cast<double>(ui.drawList().size());
}
BENCHMARK(BM_UiLayoutPass)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

void BM_UiHitTest(benchmark::State& state) {
  Log::SetMuted(true);
  Engine engine;
  Build();
  auto& ui = UiSystem::Of(engine);
  // Elements need their places before a raycast can find them. One layout is enough because the
  // loop only queries.
  ui.Layout();
  float x = 0;
  for (auto _ : state) {
    // x moves right in steps of 13.7 and goes back to 0 once it has passed 700: after 698.7 comes
    // 712.4, then 0. The queries so spread over the width of the canvas instead of repeating one
    // point.
    x = x > 700 ? 0 : x + 13.7f;
    benchmark::DoNotOptimize(ui.Raycast({x, 600}));
  }
}
BENCHMARK(BM_UiHitTest)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// One pointer event as the Input phase applies it, moving between the cells
// of the canvas (over buttons and past them): hit test, hover changes and the
// handlers they run.
void BM_UiPointerEvent(benchmark::State& state) {
  Log::SetMuted(true);
  Engine engine;
  Build();
  auto& ui = UiSystem::Of(engine);
  engine.Step();
  float x = 0;
  for (auto _ : state) {
    x = x > 700 ? 0 : x + 13.7f;
    // The move is queued and processed within the iteration, so each one pays for a single event
    // and not for a frame.
    ui.events().QueuePointerMove({x, 600});
    ui.events().Process();
  }
  state.counters["passes/event"] = benchmark::Counter(static_cast<double>(ui.layoutPasses()),
                                                      benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_UiPointerEvent)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// A whole frame of that canvas where nothing changes.
void BM_UiStaticFrame(benchmark::State& state) {
  Log::SetMuted(true);
  Engine engine;
  Build();
  auto& ui = UiSystem::Of(engine);
  engine.RunFrames(3);
  // Read after the three warm-up frames, so that what building the canvas and its first frames
  // allocate is subtracted from the count below.
  auto allocations = bench::Allocations();
  for (auto _ : state) engine.Step();
  state.counters["allocs/frame"] = benchmark::Counter(
      static_cast<double>(bench::Allocations() - allocations), benchmark::Counter::kAvgIterations);
  state.counters["passes/frame"] = benchmark::Counter(static_cast<double>(ui.layoutPasses()),
                                                      benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_UiStaticFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// A whole frame with a tap on a button (press and release in the frame).
void BM_UiFrameWithATap(benchmark::State& state) {
  Log::SetMuted(true);
  Engine engine;
  Build();
  auto& ui = UiSystem::Of(engine);
  engine.RunFrames(3);
  // Takes the first button found whose parent has a grid, so the tap lands inside a panel with a
  // layout group. The search relies on Build's canvas being the first root canvas.
  GameObject* button = nullptr;
  for (auto* b :
       UiSystem::Of(engine).RootCanvases()[0]->gameObject()->GetComponentsInChildren<Button>())
    if (!button && b->gameObject()->parent()->GetComponent<GridLayoutGroup>())
      button = b->gameObject();
  Vec2 at = ScreenCenterOf(engine, button);
  // Starting values taken after the warm-up, so that the counters below cover the measured frames
  // and nothing before them.
  auto passes = ui.layoutPasses();
  auto repaints = ui.repaints();
  for (auto _ : state) {
    ui.events().QueuePointerDown(at);
    ui.events().QueuePointerUp(at);
    engine.Step();
  }
  // The press and release tints only repaint the draw list.
  state.counters["passes/frame"] = benchmark::Counter(
      static_cast<double>(ui.layoutPasses() - passes), benchmark::Counter::kAvgIterations);
  state.counters["repaints/frame"] = benchmark::Counter(
      static_cast<double>(ui.repaints() - repaints), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_UiFrameWithATap)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace
