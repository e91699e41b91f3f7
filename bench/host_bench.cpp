// Host kernel costs: one frame of a busy scene, and instantiating a template.
#include <benchmark/benchmark.h>

#include "bench/alloc_counter.h"
#include "bench/hundred_object_template.h"

#include "host/engine.h"
#include "host/game_object.h"
#include "host/resources.h"
#include "host/sequence.h"

namespace {

// Gives each object a little work per frame, a method to call by name and an endless sequence, so
// one component can load all three mechanisms.
class Spinner : public host::Component {
 public:
  HOST_COMPONENT(Spinner)
  float angle = 0;
  void OnWake() override {
    // Registered under the name that the InvokeRepeating calls below pass.
    RegisterMethod("Tick", [this](const std::string&) { angle = 0; });
  }
  void OnFrame() override { angle += 1; }
  host::Sequence Loop() {
    for (;;) co_await host::WaitSeconds(0.5f);
  }
};

void BM_FrameOfABusyScene(benchmark::State& state) {
  host::Engine engine;
  std::vector<Spinner*> spinners;
  for (int i = 0; i < 2000; ++i) {
    // Each tenth object is a root and the next nine are its children: 27 goes under 20, while 20
    // has no parent. That makes 200 trees of ten.
    auto* parent = i % 10 == 0 ? nullptr : spinners[i - i % 10]->gameObject();
    spinners.push_back(host::GameObject::Create("o", parent)->AddComponent<Spinner>());
  }
  for (int i = 0; i < 200; ++i) {
    spinners[i]->StartSequence(spinners[i]->Loop());
    // The calls sit on objects 200 to 399, apart from the sequences on 0 to 199, and first fall
    // due after 1,000 seconds, so the frames before that carry only the cost of keeping them.
    spinners[i + 200]->InvokeRepeating("Tick", 1000.0f, 1000.0f);
  }
  // One untimed frame first, so that start-up work is in neither the timing nor the allocation
  // count.
  engine.Step();
  auto before = bench::Allocations();
  for (auto _ : state) engine.Step();
  state.counters["allocs/frame"] = benchmark::Counter(
      static_cast<double>(bench::Allocations() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FrameOfABusyScene)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// A frame of the same scene where nothing is due: no sequence step, no delayed
// call, no component with per-frame work. It should allocate nothing.
void BM_IdleFrame(benchmark::State& state) {
  host::Engine engine;
  auto* root = host::GameObject::Create("Root");
  std::vector<Spinner*> spinners;
  for (int i = 0; i < 2000; ++i) {
    // All the spinners hang directly from one root here, unlike the small trees of the busy scene.
    auto* spinner = host::GameObject::Create("o", root)->AddComponent<Spinner>();
    spinner->SetEnabled(i % 10 == 0);
    spinners.push_back(spinner);
  }
  for (int i = 0; i < 200; ++i) {
    spinners[i]->StartSequence(spinners[i]->Loop());
    spinners[i + 200]->InvokeRepeating("Tick", 1000.0f, 1000.0f);
  }
  engine.Step();
  auto before = bench::Allocations();
  for (auto _ : state) engine.Step();
  state.counters["allocs/frame"] = benchmark::Counter(
      static_cast<double>(bench::Allocations() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_InstantiateHundredObjectTemplate(benchmark::State& state) {
  host::Engine engine;
  auto proto = bench::HundredObjectTemplate();
  auto* layer = host::GameObject::Create("Layer");
  for (auto _ : state) {
    auto* copy = host::GameObject::Clone(*proto, layer);
    // Only the cloning is timed. The copy is destroyed at once, so the layer does not fill up and
    // later iterations meet the same conditions as the first.
    state.PauseTiming();
    host::GameObject::DestroyImmediate(copy);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_InstantiateHundredObjectTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace
