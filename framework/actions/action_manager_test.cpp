#include "framework/actions/action_manager.h"

#include <gtest/gtest.h>

#include "framework/actions/delay_do.h"
#include "host/engine.h"

namespace {

class Scheduler : public ::testing::Test {
 protected:
  Scheduler() {
    main.AddActionManager(manager);
    engine.SetFixedDelta(0.1f);
  }
  std::shared_ptr<DelayDo> Delay(float time, std::string name, std::function<void()> cb) {
    auto d = std::make_shared<DelayDo>();
    d->Init(time, std::move(cb), std::move(name));
    manager->AddAction(d);
    return d;
  }
  // One frame: the engine advances time, then the application ticks the scheduler.
  void Tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      engine.Step();
      main.UpdateLogic();
    }
  }
  host::Engine engine;
  ActionMainManager main;
  std::shared_ptr<ActionManager> manager = std::make_shared<ActionManager>();
  std::vector<std::string> fired;
};

TEST_F(Scheduler, DelayFiresOnceWhenScaledTimeReachesThePlan) {
  Delay(0.35f, "a", [&] { fired.push_back("a"); });
  Delay(0, "zero", [&] { fired.push_back("zero"); });
  Delay(-1, "neg", [&] { fired.push_back("neg"); });
  Tick();
  EXPECT_EQ(fired, (std::vector<std::string>{"zero", "neg"}));
  EXPECT_EQ(manager->actions().size(), 1u);  // the fired ones left in the same tick
  Tick(2);
  EXPECT_EQ(fired.size(), 2u);
  Tick();  // 0.4 s
  EXPECT_EQ(fired.back(), "a");
  Tick(5);
  EXPECT_EQ(fired.size(), 3u);
  EXPECT_TRUE(manager->actions().empty());
}

TEST_F(Scheduler, TimeScaleStretchesAndStopsDelays) {
  Delay(0.2f, "a", [&] { fired.push_back("a"); });
  engine.SetTimeScale(0);
  Tick(50);
  EXPECT_TRUE(fired.empty());
  engine.SetTimeScale(0.5f);
  Tick(3);
  EXPECT_TRUE(fired.empty());
  Tick();  // 4 frames of 0.05 s
  EXPECT_EQ(fired.size(), 1u);
}

TEST_F(Scheduler, ActionsAddedByACallbackTickInTheSamePass) {
  Delay(0, "outer", [&] {
    fired.push_back("outer");
    Delay(0.1f, "inner", [&] { fired.push_back("inner"); });
  });
  Tick();  // this frame's 0.1 s already counts for the inner delay
  EXPECT_EQ(fired, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(Scheduler, StopByLabelAndByName) {
  Delay(1, "x", [] {});
  Delay(1, "x", [] {});
  Delay(1, "y", [] {});
  auto labelled = std::make_shared<BaseAction>();
  labelled->SetLabel("tag");
  manager->AddAction(labelled);
  manager->StopAction("tag");
  EXPECT_EQ(manager->actions().size(), 3u);
  manager->StopAction("x");  // a name is not a label
  EXPECT_EQ(manager->actions().size(), 3u);
  manager->StopActionByName("x");  // all of them, not only the first
  ASSERT_EQ(manager->actions().size(), 1u);
  EXPECT_EQ(manager->actions()[0]->name(), "y");
  manager->StopAction("");  // every empty label: every delay
  EXPECT_TRUE(manager->actions().empty());
}

TEST_F(Scheduler, DisabledAndReenabledBeforeTheSweepStays) {
  auto d = Delay(5, "a", [] {});
  Delay(0, "b", [&] {
    d->set_enable(false);
    d->set_enable(true);
  });
  manager->RemoveAction(d.get());
  Tick();
  ASSERT_EQ(manager->actions().size(), 1u);
  EXPECT_EQ(manager->actions()[0], d);
}

TEST_F(Scheduler, StoppingTheRunningEntryShiftsTheNextToTheNextFrame) {
  Delay(0, "self", [&] {
    fired.push_back("self");
    manager->StopActionByName("self");  // the firing delay is still in the list
  });
  Delay(0, "next", [&] { fired.push_back("next"); });
  Tick();
  // "next" moved into the running index and waits for the next frame.
  EXPECT_EQ(fired, std::vector<std::string>{"self"});
  Tick();
  EXPECT_EQ(fired, (std::vector<std::string>{"self", "next"}));
}

TEST_F(Scheduler, DisablingAManagerRemovesItAtTheNextTick) {
  auto other = std::make_shared<ActionManager>();
  main.AddActionManager(other);
  main.RemoveActionManager(other.get());
  Tick();
  EXPECT_EQ(main.managers().size(), 1u);
  other->set_enable(true);  // back only through a new add
  EXPECT_EQ(main.managers().size(), 1u);
  main.Release();
  EXPECT_TRUE(main.managers().empty());
  ActionManager empty;
  empty.UpdateLogic();
  EXPECT_TRUE(empty.actions().empty());
}

}  // namespace
