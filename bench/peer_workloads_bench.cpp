// The engine core on the workloads it was compared with peer engines on
// (LÖVE 11 and Godot 3, written the same way in each):
//   (a) 2,000 objects in 200 trees of 10, each moved by a per-frame
//       component (which reads back its world position), 200 repeating 0.5 s
//       delayed calls and 1,000 endless 1 s InOutQuad position tweens, for
//       600 frames of 1/60 s; and the same with 200 coroutines waiting 0.5 s;
//   (b) a 100-object template (1 root, 9 rows, 90 cells) instantiated 1,000
//       times, and the 1,000 copies destroyed.
// One iteration is the whole workload (the scene is built untimed).
#include <benchmark/benchmark.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "host/engine.h"
#include "host/game_object.h"
#include "host/resources.h"
#include "host/sequence.h"
#include "host/tween/transform_tweens.h"

namespace {

namespace tw = host::tween;

class Mover : public host::Component {
 public:
  HOST_COMPONENT(Mover)
  float sink = 0;
  int ticks = 0;
  void OnWake() override {
    RegisterMethod("Tick", [this](const std::string&) { ++ticks; });
  }
  void OnFrame() override {
    auto& t = transform();
    auto p = t.localPosition();
    t.SetLocalPosition({p.x + 0.01f, p.y, p.z});
    sink += t.position().x;
  }
  host::Sequence Wait() {
    for (;;) co_await host::WaitSeconds(0.5f);
  }
};

void Workload(benchmark::State& state, bool coroutines) {
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = std::make_unique<host::Engine>();
    std::vector<Mover*> movers;
    movers.reserve(2000);
    for (int i = 0; i < 2000; ++i) {
      auto* parent =
          i % 10 == 0 ? nullptr : movers[static_cast<std::size_t>(i - i % 10)]->gameObject();
      movers.push_back(host::GameObject::Create("o", parent)->AddComponent<Mover>());
    }
    for (int i = 0; i < 200; ++i)
      movers[static_cast<std::size_t>(i) * 10]->InvokeRepeating("Tick", 0.5f, 0.5f);
    for (int i = 0; i < 1000; ++i)
      tw::MoveLocal(movers[static_cast<std::size_t>(i) * 2]->transform(), {10, 5, 0}, 1)
          .SetEase(tw::Ease::InOutQuad)
          .SetLoops(-1, tw::LoopType::Yoyo);
    if (coroutines)
      for (int i = 0; i < 200; ++i) {
        auto* m = movers[static_cast<std::size_t>(i) * 10 + 5];
        m->StartSequence(m->Wait());
      }
    state.ResumeTiming();
    for (int frame = 0; frame < 600; ++frame) engine->Step(1.0f / 60);
    state.PauseTiming();
    benchmark::DoNotOptimize(movers.front()->sink);
    engine.reset();
    state.ResumeTiming();
  }
}

void BM_PeerWorkloadA(benchmark::State& state) {
  Workload(state, false);
}
BENCHMARK(BM_PeerWorkloadA)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_PeerWorkloadAWithCoroutines(benchmark::State& state) {
  Workload(state, true);
}
BENCHMARK(BM_PeerWorkloadAWithCoroutines)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

std::unique_ptr<host::GameObject> HundredObjectTemplate() {
  host::Json tree = {{"name", "Root"}, {"rect", {{"size", {100, 100}}}}};
  host::Json rows = host::Json::array();
  for (int i = 0; i < 9; ++i) {
    host::Json row = {{"name", "Row" + std::to_string(i)}, {"rect", {{"size", {100, 10}}}}};
    host::Json cells = host::Json::array();
    for (int k = 0; k < 10; ++k)
      cells.push_back({{"name", "Cell" + std::to_string(k)}, {"rect", {{"size", {10, 10}}}}});
    row["children"] = cells;
    rows.push_back(row);
  }
  tree["children"] = rows;
  return host::BuildObjectTree(tree, "bench");
}

// (b), instantiating: 1,000 copies of the template (their destruction untimed).
void BM_PeerWorkloadBInstantiate(benchmark::State& state) {
  host::Engine engine;
  auto proto = HundredObjectTemplate();
  auto* layer = host::GameObject::Create("Layer");
  std::vector<host::GameObject*> copies(1000);
  for (auto _ : state) {
    for (auto*& c : copies) c = host::GameObject::Clone(*proto, layer);
    state.PauseTiming();
    for (auto* c : copies) host::GameObject::Destroy(c);
    engine.Step();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PeerWorkloadBInstantiate)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// (b), destroying: the 1,000 copies destroyed, gone at the end of a frame.
void BM_PeerWorkloadBDestroy(benchmark::State& state) {
  host::Engine engine;
  auto proto = HundredObjectTemplate();
  auto* layer = host::GameObject::Create("Layer");
  std::vector<host::GameObject*> copies(1000);
  for (auto _ : state) {
    state.PauseTiming();
    for (auto*& c : copies) c = host::GameObject::Clone(*proto, layer);
    state.ResumeTiming();
    for (auto* c : copies) host::GameObject::Destroy(c);
    engine.Step();
  }
}
BENCHMARK(BM_PeerWorkloadBDestroy)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
