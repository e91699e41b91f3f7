/*
 * Checks how an engine makes, owns, replaces and steps its services, in which order the parts of a
 * frame run, and what a throw in component code does to the rest of the frame. Most tests build an
 * Engine, run frames by hand and compare counters or a journal, a list of strings that hooks,
 * destructors and component callbacks append to. A journal that destructors write to has to
 * outlive the engine. The clock test follows simulated time, and the last test needs no engine at
 * all, since it feeds elapsed times straight to a StepAccumulator.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/anim/animation_system.h"
#include "host/audio/audio_system.h"
#include "host/engine.h"
#include "host/game_object.h"
#include "host/log.h"
#include "host/net/http_client.h"
#include "host/sequence.h"
#include "host/step_accumulator.h"
#include "host/tween/tween_manager.h"
#include "host/tween/value_tweens.h"
#include "host/ui/ui_system.h"
#include "host/video/video_system.h"

namespace host {
namespace {

using Journal = std::vector<std::string>;

// A service that counts how many exist and notes its end.
struct Counter {
  // Shared by every test in the process, so the exact counts below hold only if each engine ends
  // all the counters it made.
  static inline int alive = 0;
  explicit Counter(Engine& e) : engine(&e) { ++alive; }
  ~Counter() {
    --alive;
    // Null until a test asks for the note, so a counter made in passing reports nothing.
    if (ends) ends->push_back(name);
  }
  Engine* engine;
  int value = 0;
  Journal* ends = nullptr;
  std::string name = "counter";
};

// Has no constructor that takes an engine, so the engine has to make it without one.
struct Plain {
  int value = 7;
  Journal* ends = nullptr;
  ~Plain() {
    if (ends) ends->push_back("plain");
  }
};

// A service with its own frame slot.
struct Ticker {
  // Naming a slot is what gets Update called each frame. Counter names none and is just kept.
  static constexpr FrameSlot kFrameSlot = FrameSlot::Network;
  explicit Ticker(Engine&) {}
  void Update() { ++ticks; }
  int ticks = 0;
};

TEST(EngineServices, OneValuePerEngineAndANewEngineStartsClean) {
  {
    Engine engine;
    // Looking a service up does not make it; the call to Service on the next line does.
    EXPECT_EQ(engine.FindService<Counter>(), nullptr);
    auto& c = engine.Service<Counter>();
    EXPECT_EQ(c.engine, &engine);
    c.value = 5;
    EXPECT_EQ(&engine.Service<Counter>(), &c);
    EXPECT_EQ(engine.FindService<Counter>(), &c);
    EXPECT_EQ(engine.Service<Plain>().value, 7);  // made without the engine
    EXPECT_EQ(RunningService<Counter>(false), &c);
    EXPECT_EQ(Counter::alive, 1);
  }
  EXPECT_EQ(Counter::alive, 0);
  EXPECT_EQ(RunningService<Counter>(), nullptr);  // no engine runs
  Engine second;
  EXPECT_EQ(second.FindService<Counter>(), nullptr);
  EXPECT_EQ(second.Service<Counter>().value, 0);
}

TEST(EngineServices, GoNewestFirstAfterTheScenesAndCanBeReplacedOrRemoved) {
  // Outside the inner scope because the services still write to it while the engine ends.
  Journal ends;
  {
    Engine engine;
    engine.Service<Plain>().ends = &ends;
    engine.Service<Counter>().ends = &ends;
    auto replacement = std::make_shared<Counter>(engine);
    replacement->name = "replacement";
    replacement->ends = &ends;
    // The engine held the last share of the old counter, so it ends during this call and its note
    // is already there on the next line.
    engine.SetService(replacement);
    EXPECT_EQ(ends, (Journal{"counter"}));
    std::weak_ptr<Counter> weak = engine.ServicePtr<Counter>();
    // Gives up the test's own share. The weak pointer owns nothing, so whatever keeps the
    // replacement alive now is the engine.
    replacement.reset();
    EXPECT_FALSE(weak.expired());  // the engine keeps it
    engine.RemoveService<Plain>();
    EXPECT_EQ(ends, (Journal{"counter", "plain"}));
    engine.Service<Plain>().ends = &ends;  // made again, now the newest
  }
  // The first "plain" is from RemoveService. The second was made after the replacement was
  // installed, so it goes before it when the engine ends.
  EXPECT_EQ(ends, (Journal{"counter", "plain", "plain", "replacement"}));
}

TEST(EngineServices, AServiceWithAFrameSlotRunsEveryFrame) {
  Engine engine;
  auto& t = engine.Service<Ticker>();
  engine.RunFrames(3);
  EXPECT_EQ(t.ticks, 3);
}

TEST(EngineServices, AReplacedOrRemovedServiceIsNoLongerSteppedThoughSomebodyHoldsIt) {
  Engine engine;
  // Holding a share keeps the ticker alive after it is replaced, so a step it should no longer get
  // would show in its count.
  std::shared_ptr<Ticker> first = engine.ServicePtr<Ticker>();
  engine.RunFrames(1);
  auto second = std::make_shared<Ticker>(engine);
  engine.SetService(second);
  engine.SetService(second);  // installed again: still one step a frame
  engine.RunFrames(2);
  // One frame ran before the swap and two after it. A second step for the twice installed service
  // would make its count 4.
  EXPECT_EQ(first->ticks, 1);
  EXPECT_EQ(second->ticks, 2);
  engine.RemoveService<Ticker>();
  engine.RunFrames(1);
  EXPECT_EQ(second->ticks, 2);
  auto& third = engine.Service<Ticker>();  // made again
  engine.RunFrames(2);
  EXPECT_EQ(third.ticks, 2);
  EXPECT_EQ(first->ticks, 1);
  EXPECT_EQ(second->ticks, 2);
}

// A download with no file name fails to start and reports on the client's
// next poll; each report starts the next one, so the reports count the polls.
TEST(EngineServices, TheHttpClientIsPolledOnceAFrameHoweverOftenItIsInstalled) {
  Engine engine;
  int reports = 0;
  // Declared before it is assigned so that the lambda can call it again by reference from inside
  // the report.
  std::function<void()> start;
  start = [&] {
    engine.http().GetToFile("http://127.0.0.1/", "", {}, nullptr, [&](const HttpResponse& r) {
      EXPECT_FALSE(r.ok);
      ++reports;
      start();
    });
  };
  start();
  engine.RunFrames(3);
  // Three frames give three reports; a client polled twice a frame would give six. The same sum is
  // repeated after the client is made again and after another is installed.
  EXPECT_EQ(reports, 3);

  engine.RemoveService<HttpClient>();  // its open request goes unreported
  start();                             // http() makes it again
  engine.RunFrames(3);
  EXPECT_EQ(reports, 6);

  engine.SetService(std::make_shared<HttpClient>());
  start();
  engine.RunFrames(3);
  EXPECT_EQ(reports, 9);
}

// Notes which slot ran, through hooks in every slot and the components'
// callbacks.
class SlotNoter : public Component {
 public:
  HOST_COMPONENT(SlotNoter)
  Journal* journal = nullptr;
  // Runs in the components slot, ahead of that slot's hook, which is why "frame" comes before
  // "components" in the expected journal.
  void OnFrame() override { journal->push_back("frame"); }
  // Writes the same word as the hook of the late slot, so the journal shows two "late" entries
  // without telling which came first.
  void OnLateFrame() override { journal->push_back("late"); }
};

TEST(EngineServices, FrameSlotsRunInTheDocumentedOrderWhateverWasMadeFirst) {
  Journal j;
  Engine engine;
  auto* obj = GameObject::Create("A");
  obj->AddComponent<SlotNoter>()->journal = &j;
  // Indexed by the number of the slot, so there must be one name for each slot, in the order of
  // the enum. A new slot needs its name at the matching place.
  const char* names[] = {"input",  "components", "sequences", "calls", "tweens",
                         "anims",  "audio",      "video",     "net",   "late",
                         "scenes", "destroys",   "render",    "end"};
  // Hooks added from the last slot to the first still run in slot order.
  for (int i = static_cast<int>(kFrameSlotCount) - 1; i >= 0; --i) {
    std::string name = names[i];
    // The name is captured by copy because the loop's string is gone by the time the hook runs.
    engine.AddHook(static_cast<FrameSlot>(i), [&j, name] { j.push_back(name); });
  }
  // Systems made in reverse order of their slots run in their own slots,
  // after the hooks added before them: a tween moves between "tweens" and
  // "anims".
  video::VideoSystem::Current();
  audio::AudioSystem::Current();
  anim::AnimationSystem::Current();
  tween::TweenManager::Current();
  ui::UiSystem::Current();
  float value = 0;
  tween::To<float>([&value] { return value; }, [&value](float v) { value = v; }, 1, 10)
      .OnUpdate([&j] { j.push_back("tween moved"); });
  engine.Step();
  EXPECT_EQ(j, (Journal{"input", "frame", "components", "sequences", "calls", "tweens",
                        "tween moved", "anims", "audio", "video", "net", "late", "late", "scenes",
                        "destroys", "render", "end"}));
}

TEST(EngineServices, ARemovedHookStopsAndOnesAddedByAHookRunInTheSameSlot) {
  Engine engine;
  Journal j;
  // The returned number is what RemoveHook takes. The hook adds another one each time it runs, so
  // it is removed after a single frame to keep the journal short.
  int first = engine.AddHook(FrameSlot::Render, [&] {
    j.push_back("first");
    engine.AddHook(FrameSlot::Render, [&] { j.push_back("added"); });
  });
  engine.Step();
  engine.RemoveHook(first);
  engine.Step();
  // Frame one gives "first" and, in the same pass, "added". Frame two gives "added" alone, since
  // removing a hook leaves the one it added in place.
  EXPECT_EQ(j, (Journal{"first", "added", "added"}));
}

// Throws from the callback named in `where`.
class Thrower : public Component {
 public:
  HOST_COMPONENT(Thrower)
  std::string where;
  int frames = 0;
  void OnWake() override {
    // Waking happens inside AddComponent on an active object, so the method is registered before
    // the test calls Invoke with its name.
    RegisterMethod("Boom", [](const std::string&) { throw std::runtime_error("boom"); });
  }
  void OnFirstFrame() override {
    Maybe("first");
    if (where == "sequence") StartSequence(Steps());
  }
  // Waits a frame before it throws, so the exception comes up while the engine steps the sequence
  // and not inside StartSequence.
  host::Sequence Child() {
    co_await NextFrame();
    throw std::runtime_error("boom in a child");
  }
  host::Sequence Steps() {
    co_await NextFrame();
    co_await Child();  // the child's throw goes on here
    ++afterChild;
  }
  // With an empty `where` it throws before its first wait, that is, while StartSequence is still
  // running. The co_await below is what makes this function a coroutine.
  host::Sequence AtOnce() {
    if (where.empty()) throw std::runtime_error("at once");
    co_await NextFrame();
  }
  int afterChild = 0;
  void OnFrame() override {
    // Counted before the possible throw, so a frame that throws is counted too.
    ++frames;
    Maybe("frame");
  }
  void OnLateFrame() override { Maybe("late"); }
  void Maybe(const std::string& at) {
    if (where == at) throw std::runtime_error("boom at " + at);
    // An int is not a std::exception and carries no message, hence "unknown exception" in the
    // expected log.
    if (where == "unknown" && at == "frame") throw 42;
  }
};

TEST(EngineServices, AThrowInFrameCodeDisablesOnlyThatComponent) {
  struct Case {
    std::string where;
    std::string logged;
  };
  for (const Case& c :
       {Case{"first", "OnFirstFrame of Thrower on Root/Bad threw (boom at first)"},
        Case{"frame", "frame code of Thrower on Root/Bad threw (boom at frame)"},
        Case{"late", "frame code of Thrower on Root/Bad threw (boom at late)"},
        Case{"unknown", "Thrower on Root/Bad threw (unknown exception)"},
        Case{"call", "delayed call Boom of Thrower on Root/Bad threw (boom)"},
        Case{"sequence", "step sequence of Thrower on Root/Bad threw (boom in a child)"}}) {
    SCOPED_TRACE(c.where);
    LogCapture log;
    Engine engine;
    auto* root = GameObject::Create("Root");
    // Made before the good one, so a throw that ended the whole pass would cost the good component
    // its frame.
    auto* bad = GameObject::Create("Bad", root)->AddComponent<Thrower>();
    bad->where = c.where;
    if (c.where == "call") bad->Invoke("Boom", 0);
    auto* good = GameObject::Create("Good", root)->AddComponent<Thrower>();
    engine.RunFrames(3);
    EXPECT_TRUE(log.ContainsError(c.logged));
    EXPECT_FALSE(bad->enabled());
    EXPECT_TRUE(good->enabled());
    EXPECT_EQ(good->frames, 3);  // the frames went on
    EXPECT_EQ(engine.frameCount(), 3);
    EXPECT_EQ(bad->afterChild, 0);
    // How many frames the bad component got depends on where it threw, so the number is noted here
    // and must simply stop growing.
    int badFrames = bad->frames;
    engine.RunFrames(2);
    EXPECT_EQ(bad->frames, badFrames);  // it left the frame passes
    EXPECT_EQ(good->frames, 5);
  }
}

TEST(EngineServices, AClockStartedAtATimeRunsWithTheFrames) {
  Engine engine;
  engine.RunFrames(30);
  // The 30 frames before this do not count; time runs on from 1000. After 2.5 seconds the clock
  // reads 1002, because it tells whole seconds.
  engine.clock().StartAt(1000);
  EXPECT_EQ(engine.clock().Now(), 1000);
  engine.RunFor(2.5f);
  EXPECT_EQ(engine.clock().Now(), 1002);
  engine.clock().Advance(10);  // a script's clock command still moves it
  EXPECT_EQ(engine.clock().Now(), 1012);
  // A fixed clock no longer follows the frames, so three more seconds leave it at 50.
  engine.clock().SetFixed(50);
  engine.RunFor(3);
  EXPECT_EQ(engine.clock().Now(), 50);
}

TEST(EngineServices, ASequenceThatThrowsInItsFirstStepIsLoggedAndItsOwnerStays) {
  LogCapture log;
  Engine engine;
  auto* t = GameObject::Create("Solo")->AddComponent<Thrower>();
  // The throw happens within this call and not in a frame pass. The caller gets 0 in place of a
  // sequence number, and the component is not disabled, unlike in the test of throwing frame code.
  EXPECT_EQ(t->StartSequence(t->AtOnce()), 0);
  EXPECT_TRUE(log.ContainsError("step sequence of Thrower on Solo threw (at once)"));
  EXPECT_TRUE(t->enabled());
}

TEST(StepAccumulator, PaysRealTimeOutInWholeStepsUpToTheCap) {
  constexpr double kStep = 1.0 / 60;
  struct Case {
    const char* what;
    std::vector<double> elapsed;
    std::vector<int> steps;
  };
  // Each list of elapsed times goes with a list of the steps expected, call by call. Half a step
  // gives 0, the second half completes it and gives 1, and the third is kept for later. Two
  // seconds are 120 steps, of which 5 are paid out and the rest forgotten, so the next call gives
  // 1 again. A negative time gives 0 and leaves no debt behind.
  const Case cases[] = {
      {"on time", {kStep, kStep, kStep}, {1, 1, 1}},
      {"a hair short still steps", {kStep * 0.9999}, {1}},
      {"a fast display waits for a whole step", {kStep / 2, kStep / 2, kStep / 2}, {0, 1, 0}},
      {"a slow frame catches up", {kStep * 3}, {3}},
      {"a stall is capped and the rest dropped", {2.0, kStep}, {5, 1}},
      {"time never runs back", {-1.0, kStep}, {0, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // New for each case, so no leftover time carries over into the next. The 5 is the most steps a
    // single Take may return.
    StepAccumulator acc(5);
    std::vector<int> got;
    for (double e : c.elapsed) got.push_back(acc.Take(e, kStep));
    EXPECT_EQ(got, c.steps);
  }
}

}  // namespace
}  // namespace host
