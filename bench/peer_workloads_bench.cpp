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
#include <vector>

#include "bench/hundred_object_template.h"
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

// (b), instantiating: 1,000 copies of the template (their destruction untimed).
void BM_PeerWorkloadBInstantiate(benchmark::State& state) {
  host::Engine engine;
  auto proto = bench::HundredObjectTemplate();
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
  auto proto = bench::HundredObjectTemplate();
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

namespace {

// Transform propagation in a deep tree, as interface objects are: 200 chains
// of 12 objects; each frame the leaf of each chain moves and reads its world
// position (the chains above it stay put).
void BM_WorldPositionsInDeepTrees(benchmark::State& state) {
  host::Engine engine;
  std::vector<host::GameObject*> leaves;
  for (int chain = 0; chain < 200; ++chain) {
    host::GameObject* o = nullptr;
    for (int depth = 0; depth < 12; ++depth) {
      o = host::GameObject::Create("o", o);
      o->transform().SetLocalPosition({1, 2, 0});
      o->transform().SetLocalScale({1.01f, 1.01f, 1});
    }
    leaves.push_back(o);
  }
  float sink = 0;
  for (auto _ : state) {
    for (auto* leaf : leaves) {
      auto& t = leaf->transform();
      auto p = t.localPosition();
      t.SetLocalPosition({p.x + 0.01f, p.y, p.z});
      sink += t.position().x;
    }
  }
  benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_WorldPositionsInDeepTrees)->Unit(benchmark::kMicrosecond);

}  // namespace
