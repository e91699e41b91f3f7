/*
 * Checks the switching rules by comparing the journal that the callbacks write with the expected
 * order of enter, update and exit. Journaled supplies two recording states; a bare LiteFSM serves
 * where no journal is needed. Update is called by hand, so a request and the tick that carries it
 * out are separate steps. An engine runs only for the test that stores a game object.
 */
#include "framework/scenes/lite_fsm.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/engine.h"
#include "host/game_object.h"
#include "host/log.h"

namespace {

// A machine of states "A" and "B" whose callbacks write "enter A", "update A",
// "exit A" and so on into a journal.
struct Journaled {
  LiteFSM fsm;
  std::vector<std::string> journal;

  // The callbacks hold this, so a Journaled must stay where it was made: do not copy or move it.
  Journaled() {
    for (const char* name : {"A", "B"}) {
      auto note = [this](const char* what) {
        return [this, what](LiteFSMState& s) { journal.push_back(std::string(what) + s.Name); };
      };
      fsm.Add(name, note("enter "), note("update "), note("exit "));
    }
  }
};

TEST(LiteFsm, AnEmptyMachineDoesNothing) {
  LiteFSM fsm;
  fsm.Update(0.1f);
  EXPECT_EQ(nullptr, fsm.activeState());
  EXPECT_FALSE(fsm.nextState().has_value());
}

TEST(LiteFsm, ARequestTakesEffectAtTheNextTickWithoutAnUpdate) {
  Journaled m;
  m.fsm.set_nextState("A");
  EXPECT_EQ(nullptr, m.fsm.activeState());
  // This 0.5 is spent on the switch and does not reach A's clock, which the checks below find at
  // 0.25 + 0.25.
  m.fsm.Update(0.5f);
  ASSERT_NE(nullptr, m.fsm.activeState());
  EXPECT_EQ("A", m.fsm.activeState()->Name);
  EXPECT_EQ((std::vector<std::string>{"enter A"}), m.journal);

  m.fsm.Update(0.25f);
  m.fsm.Update(0.25f);
  LiteFSMState* a = m.fsm.activeState();
  EXPECT_FLOAT_EQ(0.5f, a->TickTime);
  EXPECT_FLOAT_EQ(0.25f, a->DeltaTime);
  EXPECT_EQ(2, a->LoopTimes);

  m.journal.clear();
  m.fsm.set_nextState("B");
  // The exit comes before the enter, and B gets no update in this tick.
  m.fsm.Update(0.1f);
  EXPECT_EQ((std::vector<std::string>{"exit A", "enter B"}), m.journal);
  LiteFSMState* b = m.fsm.activeState();
  EXPECT_EQ("A", b->LastState);
  EXPECT_EQ(0, b->TickTime);
  EXPECT_EQ(0, b->LoopTimes);

  // Back to A: its clock and loop count start again.
  m.fsm.set_nextState("A");
  m.fsm.Update(0.1f);
  EXPECT_EQ("B", m.fsm.activeState()->LastState);
  EXPECT_EQ(0, m.fsm.activeState()->TickTime);
  EXPECT_EQ(0, m.fsm.activeState()->LoopTimes);
}

TEST(LiteFsm, AskingForTheActiveStateCancelsAPendingRequest) {
  Journaled m;
  m.fsm.set_nextState("A");
  m.fsm.Update(0);
  m.fsm.set_nextState("B");
  // A is still active while B is only pending. Asking for A drops B, and the next Update ticks A
  // without an exit or a second enter.
  m.fsm.set_nextState("A");
  EXPECT_FALSE(m.fsm.nextState().has_value());
  m.fsm.Update(0);
  EXPECT_EQ("A", m.fsm.activeState()->Name);
  EXPECT_EQ((std::vector<std::string>{"enter A", "update A"}), m.journal);
}

TEST(LiteFsm, NothingExitsTheActiveStateAtOnce) {
  Journaled m;
  m.fsm.set_nextState("A");
  m.fsm.Update(0);
  // The exit needs no Update: the journal gains it within this call.
  m.fsm.set_nextState(std::nullopt);
  EXPECT_EQ(nullptr, m.fsm.activeState());
  EXPECT_EQ((std::vector<std::string>{"enter A", "exit A"}), m.journal);
  m.fsm.Update(0);  // nothing active, nothing pending
  EXPECT_EQ(2u, m.journal.size());
}

TEST(LiteFsm, ALockedMachineIgnoresEveryRequest) {
  Journaled m;
  m.fsm.set_nextState("A");
  m.fsm.Update(0);
  m.fsm.StateLocked = true;
  m.fsm.set_nextState("B");
  m.fsm.set_nextState(std::nullopt);
  EXPECT_FALSE(m.fsm.nextState().has_value());
  ASSERT_NE(nullptr, m.fsm.activeState());
  m.fsm.Update(0);
  EXPECT_EQ("A", m.fsm.activeState()->Name);
  m.fsm.StateLocked = false;
  m.fsm.set_nextState("B");
  m.fsm.Update(0);
  EXPECT_EQ("B", m.fsm.activeState()->Name);
}

TEST(LiteFsm, ARequestMadeWhileExitingIsDiscarded) {
  LiteFSM fsm;
  // A is still active while its exit runs, so this call takes the cancelling path and clears the
  // request for B in mid-switch. Update has already picked B by then and enters it anyway.
  fsm.Add("A", nullptr, nullptr, [&fsm](LiteFSMState&) { fsm.set_nextState("A"); });
  fsm.Add("B");
  fsm.set_nextState("A");
  fsm.Update(0);
  fsm.set_nextState("B");
  fsm.Update(0);
  EXPECT_EQ("B", fsm.activeState()->Name);
  EXPECT_FALSE(fsm.nextState().has_value());
  // A leftover request would show here as a switch away from B.
  fsm.Update(0);
  EXPECT_EQ("B", fsm.activeState()->Name);
}

TEST(LiteFsm, UnknownAndRepeatedNamesAreReportedAndChangeNothing) {
  host::LogCapture log;
  Journaled m;
  EXPECT_EQ(nullptr, m.fsm.Add("A"));
  m.fsm.set_nextState("A");
  m.fsm.Update(0);
  m.fsm.set_nextState("Nowhere");
  // The failed request uses up this Update: the error is logged and A is not ticked, so the
  // journal keeps its single entry.
  m.fsm.Update(0);
  EXPECT_EQ("A", m.fsm.activeState()->Name);
  EXPECT_FALSE(m.fsm.nextState().has_value());
  EXPECT_EQ((std::vector<std::string>{"enter A"}), m.journal);  // the old callbacks stayed
  EXPECT_TRUE(log.ContainsError("already has a state named A"));
  EXPECT_TRUE(log.ContainsError("no state named Nowhere"));
}

TEST(LiteFsm, ClearForgetsStatesButKeepsTheRequestAndParameters) {
  Journaled m;
  m.fsm.set_nextState("A");
  m.fsm.Update(0);
  m.fsm.SetIntParam("lives", 3);
  m.fsm.set_nextState("B");
  m.fsm.Clear();
  EXPECT_EQ(nullptr, m.fsm.activeState());
  EXPECT_FALSE(m.fsm.HasState("A"));
  // The request now names a state that is gone; the next Update would report it as unknown unless
  // B is added again first.
  EXPECT_EQ("B", m.fsm.nextState().value_or(""));
  EXPECT_EQ(3, m.fsm.GetIntParam("lives", 0));
  EXPECT_EQ((std::vector<std::string>{"enter A"}), m.journal);  // no exit on clear
}

TEST(LiteFsm, ParametersReturnWhatTheyStoreAndDefaultsOtherwise) {
  host::Engine engine;
  LiteFSM fsm;
  EXPECT_EQ(9, fsm.SetIntParam("i", 9));
  EXPECT_EQ(7, fsm.SetIntParam("i", 7));  // replaces the 9
  // The value needs more than 32 bits, so a narrowing on the way would show.
  EXPECT_EQ(int64_t{1} << 40, fsm.SetLongParam("l", int64_t{1} << 40));
  fsm.SetFloatParam("f", 1.5f);
  fsm.SetBoolParam("b", true);
  fsm.SetStringParam("s", "text");
  fsm.SetVec3Param("v", {1, 2, 3});
  EXPECT_EQ(7, fsm.GetIntParam("i", 0));
  EXPECT_EQ(int64_t{1} << 40, fsm.GetLongParam("l", 0));
  EXPECT_FLOAT_EQ(1.5f, fsm.GetFloatParam("f", 0));
  EXPECT_TRUE(fsm.GetBoolParam("b", false));
  EXPECT_EQ("text", fsm.GetStringParam("s", ""));
  EXPECT_FLOAT_EQ(2, fsm.GetVec3Param("v").y);
  EXPECT_EQ(-1, fsm.GetIntParam("missing", -1));
  EXPECT_FLOAT_EQ(0, fsm.GetVec3Param("missing").x);
  EXPECT_EQ("d", fsm.GetStringParam("i", "d"));  // bags are apart

  auto* object = host::GameObject::Create("Held");
  EXPECT_EQ(object, fsm.SetGameObjParam("o", object));
  EXPECT_EQ(object, fsm.GetGameObjParam("o"));
  EXPECT_EQ(nullptr, fsm.GetGameObjParam("missing"));
  host::GameObject::Destroy(object);
  // The object goes during the step, and the stored handle reads null after it.
  engine.Step();
  EXPECT_EQ(nullptr, fsm.GetGameObjParam("o"));  // a destroyed object reads as none
}

}  // namespace
