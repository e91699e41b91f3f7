/*
 * Runs the behaviour inside a real engine and compares the order of its events with expected
 * journals. The fixture gives one object an animator with two layers and a listener on each of the
 * four events, which write lines to a shared journal. A test steps the engine, changes the
 * animator between steps and empties the journal with Take, so each comparison covers only the
 * frames since the last one. The last test builds its own objects, for a subclass and for an
 * object without an animator.
 */
#include "framework/utils/state_machine_behaviour_4_dot_x.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "host/anim/animator.h"
#include "host/engine.h"
#include "host/game_object.h"
#include "host/log.h"

namespace {

using host::GameObject;
using host::anim::Animator;
using host::anim::AnimatorController;
using host::anim::AnimatorStateInfo;

// Only the base layer has a transition, so the Face layer shows that a transition on one layer
// leaves the other just updating.
constexpr const char* kController = R"({"layers": [
  {"name": "Base Layer", "default": "Idle",
   "states": [{"name": "Idle"}, {"name": "Walk"}, {"name": "Run"}],
   "transitions": [{"from": "any", "to": "Walk", "trigger": "walk", "duration": 0.25}]},
  {"name": "Face", "default": "Smile", "states": [{"name": "Smile"}, {"name": "Blink"}]}]})";

// Notes every raised event as "<event> <state>@<layer>"; repeated updates of
// the same layer in a row count once.
class StateEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    auto controller = AnimatorController::FromJson(host::Json::parse(kController), "test");
    // Set before the first step, because the behaviour reads the layer count on its first frame.
    animator->SetController(controller);
    Listen(smb->onStateEnter, "enter");
    Listen(smb->onStateEnterCompleted, "completed");
    Listen(smb->onStateUpdate, "update");
    Listen(smb->onStateExit, "exit");
  }
  void Listen(StateMachineBehaviour4DotX::Event& event, std::string what) {
    event.Add([this, what](Animator* a, const AnimatorStateInfo& info, int layer) {
      EXPECT_EQ(a, animator);
      std::string line = what + " " + info.name + "@" + std::to_string(layer);
      // Only the line directly before is compared, so two layers updating in turn still add two
      // lines a frame.
      if (what == "update" && !journal.empty() && journal.back() == line) return;
      journal.push_back(line);
    });
  }
  std::vector<std::string> Take() {
    auto out = journal;
    journal.clear();
    return out;
  }

  // Members are initialised in this order, so the engine exists before the object and its
  // components are created.
  host::Engine engine;
  GameObject* obj = GameObject::Create("Doll");
  Animator* animator = obj->AddComponent<Animator>();
  StateMachineBehaviour4DotX* smb = obj->AddComponent<StateMachineBehaviour4DotX>();
  std::vector<std::string> journal;
};

using Lines = std::vector<std::string>;

// No update comes in the first frame, since a layer updates only when its state matches the one
// recorded by an earlier poll.
TEST_F(StateEvents, FirstFrameEntersEveryLayerWithoutLeaving) {
  engine.Step();
  EXPECT_EQ(smb->mLayerCount, 2);
  EXPECT_EQ(Take(),
            (Lines{"enter Idle@0", "completed Idle@0", "enter Smile@1", "completed Smile@1"}));
  engine.Step();
  EXPECT_EQ(Take(), (Lines{"update Idle@0", "update Smile@1"}));
}

TEST_F(StateEvents, ATransitionEntersAtItsStartAndCompletesAtItsEnd) {
  engine.Step();
  Take();
  animator->SetTrigger("walk");
  engine.Step();
  EXPECT_TRUE(animator->IsInTransition(0));
  // Idle has not left yet: its exit waits for the end of the transition.
  EXPECT_EQ(Take(), (Lines{"enter Walk@0", "update Smile@1"}));
  engine.Step();
  EXPECT_EQ(Take(), (Lines{"update Walk@0", "update Smile@1"}));
  while (animator->IsInTransition(0)) {
    engine.Step();
    // Drops the frames still in transition, so only the lines of the frame that ended it remain.
    if (animator->IsInTransition(0)) Take();
  }
  // The frame it ended: the old state leaves, the new one completes and updates.
  EXPECT_EQ(Take(), (Lines{"exit Idle@0", "completed Walk@0", "update Walk@0", "update Smile@1"}));
  engine.Step();
  EXPECT_EQ(Take(), (Lines{"update Walk@0", "update Smile@1"}));
}

TEST_F(StateEvents, AJumpLeavesEntersAndCompletesInOneFrame) {
  engine.Step();
  Take();
  // Layer 1 is changed first, yet the journal starts with layer 0, because the polling goes by
  // layer index.
  animator->Play("Blink", 1);
  animator->Play("Run");
  engine.Step();
  EXPECT_EQ(Take(), (Lines{"exit Idle@0", "enter Run@0", "completed Run@0", "exit Smile@1",
                           "enter Blink@1", "completed Blink@1"}));
  EXPECT_EQ(smb->mLayerLastStateInfos[0].name, "Run");
  EXPECT_EQ(smb->mLayerLastStateNameHash[1], animator->GetCurrentStateInfo(1).fullPathHash);
}

// Counts the calls and passes them on to the base, without which the listener in the test would
// hear nothing.
class CountingBehaviour : public StateMachineBehaviour4DotX {
 public:
  HOST_COMPONENT(CountingBehaviour)
  void OnStateEnter(Animator* a, const AnimatorStateInfo& info, int layer) override {
    ++enters;
    StateMachineBehaviour4DotX::OnStateEnter(a, info, layer);
  }
  int enters = 0;
};

TEST(StateEventsSetup, SubclassesOverrideAndNoAnimatorMeansNoEvents) {
  host::Engine engine;
  auto* obj = GameObject::Create("A");
  obj->AddComponent<Animator>()->SetController(
      AnimatorController::FromJson(host::Json::parse(kController), "test"));
  auto* counting = obj->AddComponent<CountingBehaviour>();
  int heard = 0;
  int id = counting->onStateEnter.Add([&](Animator*, const AnimatorStateInfo&, int) { ++heard; });
  engine.Step();
  // One enter for each of the two layers.
  EXPECT_EQ(counting->enters, 2);
  EXPECT_EQ(heard, 2);
  counting->onStateEnter.Remove(id);
  EXPECT_FALSE(counting->onStateEnter.HasListeners());

  // Capturing starts before the lone component's first frame, which is when the warning is logged.
  host::LogCapture log;
  auto* lone = GameObject::Create("B")->AddComponent<StateMachineBehaviour4DotX>();
  int any = 0;
  lone->onStateUpdate.Add([&](Animator*, const AnimatorStateInfo&, int) { ++any; });
  engine.RunFrames(3);
  EXPECT_EQ(lone->mLayerCount, 0);
  EXPECT_EQ(any, 0);
  EXPECT_TRUE(log.Contains("no animator"));
}

}  // namespace
