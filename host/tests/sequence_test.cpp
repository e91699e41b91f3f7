/*
 * Checks sequences (coroutines run by a component) and calls made by name, by stepping an engine
 * by hand. Runner logs a word after each wait, so the log shows which wait has ended and in which
 * frame. StartSequence runs the code up to the first wait at once, and each later part resumes
 * inside an engine step. Caller registers methods under names, which the delayed calls and the
 * messages to objects then look up.
 */
#include "host/sequence.h"

#include <gtest/gtest.h>

#include <thread>
#include "host/engine.h"
#include "host/game_object.h"
#include "host/log.h"
#include "host/testing/test_support.h"

namespace host {
namespace {

class Runner : public Component {
 public:
  HOST_COMPONENT(Runner)
  std::vector<std::string> log;

  Sequence Waits() {
    log.push_back("start");
    co_await WaitSeconds(1.0f);
    log.push_back("scaled");
    co_await WaitUnscaledSeconds(0.5f);
    log.push_back("unscaled");
    co_await NextFrame();
    log.push_back("frame");
  }
  // Logs once per frame; with n = 0 it ends without ever waiting.
  Sequence Child(int n) {
    for (int i = 0; i < n; ++i) {
      log.push_back("child" + std::to_string(i));
      co_await NextFrame();
    }
  }
  Sequence Parent() {
    log.push_back("parent");
    // The child's first part runs in the same step as the await, so "parent" and "child0" are both
    // logged before StartSequence returns.
    co_await Child(2);
    log.push_back("after child");
    co_await Child(0);  // finishes at once
    log.push_back("end");
  }
  bool flag = false;
  Sequence Until() {
    co_await WaitUntil([this] { return flag; });
    log.push_back("flag");
  }
};

TEST(Sequences, WaitForScaledUnscaledAndFrames) {
  Engine engine;
  auto* r = GameObject::Create("R")->AddComponent<Runner>();
  r->StartSequence(r->Waits());
  EXPECT_EQ(r->log, std::vector<std::string>{"start"});  // the first step runs at once
  // 59 frames of 1/60 s are about 0.983 s, just short of the one-second wait.
  engine.RunFrames(59);
  EXPECT_EQ(r->log.size(), 1u);
  engine.Step();  // 60 frames of 1/60 s: one second
  EXPECT_EQ(r->log.back(), "scaled");
  engine.SetTimeScale(0);  // unscaled waits go on while time stands still
  // 30 frames of 1/60 s make the 0.5 s of unscaled time.
  engine.RunFrames(30);
  EXPECT_EQ(r->log.back(), "unscaled");
  engine.Step();
  EXPECT_EQ(r->log.back(), "frame");
}

TEST(Sequences, ScaledWaitsFollowTheTimeScale) {
  Engine engine;
  auto* r = GameObject::Create("R")->AddComponent<Runner>();
  engine.SetTimeScale(0.5f);
  r->StartSequence(r->Waits());
  // At half speed 1.9 s give 0.95 scaled seconds, too few; 0.2 s more make 1.05 and end the wait.
  engine.RunFor(1.9f);
  EXPECT_EQ(r->log.size(), 1u);
  engine.RunFor(0.2f);
  EXPECT_EQ(r->log.back(), "scaled");
}

TEST(Sequences, AwaitAnotherSequenceAndConditions) {
  Engine engine;
  auto* r = GameObject::Create("R")->AddComponent<Runner>();
  r->StartSequence(r->Parent());
  EXPECT_EQ(r->log, (std::vector<std::string>{"parent", "child0"}));
  // The first step logs "child1". The second ends the child and resumes the parent, which passes
  // Child(0) without a wait and reaches "end" in that same step.
  engine.Step();
  engine.Step();
  EXPECT_EQ(r->log, (std::vector<std::string>{"parent", "child0", "child1", "after child", "end"}));

  r->log.clear();
  r->StartSequence(r->Until());
  engine.RunFrames(5);
  EXPECT_TRUE(r->log.empty());
  r->flag = true;
  engine.Step();
  EXPECT_EQ(r->log, std::vector<std::string>{"flag"});
}

TEST(Sequences, StopWhenOwnerIsDeactivatedDestroyedOrStopped) {
  Engine engine;
  auto* obj = GameObject::Create("R");
  auto* r = obj->AddComponent<Runner>();
  r->StartSequence(r->Until());
  // Deactivating stops the sequence for good: with the flag set it would log in the next step if
  // activating had resumed it.
  obj->SetActive(false);
  obj->SetActive(true);
  r->flag = true;
  engine.Step();
  EXPECT_TRUE(r->log.empty());

  int id = r->StartSequence(r->Child(5));
  r->StopSequence(id);
  engine.RunFrames(3);
  // The single entry was written by StartSequence itself, before the stop.
  EXPECT_EQ(r->log, std::vector<std::string>{"child0"});

  auto* other = GameObject::Create("O")->AddComponent<Runner>();
  other->StartSequence(other->Child(5));
  Handle<Runner> h(other);
  GameObject::Destroy(other->gameObject());
  engine.RunFrames(3);  // destroyed at the end of the first: no step touches it after
  EXPECT_FALSE(h);
  // An empty sequence is not started and gives the id 0.
  EXPECT_EQ(r->StartSequence(Sequence()), 0);
}

class Caller : public Component {
 public:
  HOST_COMPONENT(Caller)
  int calls = 0;
  std::string lastArg;
  void OnWake() override {
    RegisterMethod("Tick", [this](const std::string&) { ++calls; });
    RegisterMethod("Reply", [this](const std::string& a) { lastArg = a; });
  }
};

TEST(NamedCalls, InvokeOnceAndRepeatingWithCancel) {
  Engine engine;
  auto* c = GameObject::Create("C")->AddComponent<Caller>();
  c->Invoke("Tick", 0.5f);
  EXPECT_TRUE(c->IsInvoking("Tick"));
  // 0.45 s is short of the 0.5 s delay; the next 0.1 s passes it.
  engine.RunFor(0.45f);
  EXPECT_EQ(c->calls, 0);
  engine.RunFor(0.1f);
  EXPECT_EQ(c->calls, 1);
  EXPECT_FALSE(c->IsInvoking("Tick"));

  c->calls = 0;
  c->InvokeRepeating("Tick", 0.0f, 0.25f);
  engine.RunFor(1.0f);  // at 0, 0.25, 0.5, 0.75, 1.0
  EXPECT_EQ(c->calls, 5);
  c->CancelInvoke("Tick");
  engine.RunFor(1.0f);
  EXPECT_EQ(c->calls, 5);

  LogCapture log;
  // An unknown name is no error when the call is set up; it is logged when the call comes due.
  c->Invoke("Missing", 0);
  engine.Step();
  EXPECT_TRUE(log.Contains("Missing"));
}

TEST(NamedCalls, MessagesByObjectNameArriveNextFrame) {
  Engine engine;
  auto* obj = GameObject::Create("__target__");
  auto* c = obj->AddComponent<Caller>();
  GameObject::KeepAcrossLoads(obj);
  engine.SendMessageTo("__target__", "Reply", "ok#%#1");
  // The message is only queued so far; the object is looked up and called during the step.
  EXPECT_EQ(c->lastArg, "");
  engine.Step();
  EXPECT_EQ(c->lastArg, "ok#%#1");

  LogCapture log;
  // Two separate failures: no object of that name, and an object without that method.
  engine.SendMessageTo("nobody", "Reply", "x");
  engine.SendMessageTo("__target__", "Unknown", "x");
  engine.Step();
  EXPECT_TRUE(log.Contains("no active object named nobody"));
  EXPECT_TRUE(log.Contains("has no such method"));
}

TEST(NamedCalls, PostFromAnotherThreadRunsOnTheMainThread) {
  Engine engine;
  std::thread::id ranOn;
  std::thread t([&] { engine.Post([&] { ranOn = std::this_thread::get_id(); }); });
  // Joining first makes sure the task is queued before the step, and that this thread alone then
  // touches ranOn.
  t.join();
  engine.Step();
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

}  // namespace
}  // namespace host
