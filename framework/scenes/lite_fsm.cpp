/*
 * Runs the state machine: Add registers states, set_nextState records a request and Update carries
 * it out. An Update either handles a request or ticks the active state, never both. Callbacks may
 * call back into the machine, so a local shared pointer keeps a state alive while its callback
 * runs.
 */
#include "framework/scenes/lite_fsm.h"

#include "host/game_object.h"
#include "host/log.h"

void LiteFSMState::OnNotifyUpdate() {
  // Counted before the callback, so the first update sees 1.
  ++LoopTimes;
  if (OnUpdate) OnUpdate(*this);
}

void LiteFSMState::OnNotifyEnter() {
  LoopTimes = 0;
  if (OnEnter) OnEnter(*this);
}

void LiteFSMState::OnNotifyExit() {
  if (OnExit) OnExit(*this);
}

LiteFSM::StatePtr LiteFSM::Add(const std::string& name) {
  return Add(name, std::make_shared<LiteFSMState>());
}

LiteFSM::StatePtr LiteFSM::Add(const std::string& name, StatePtr state) {
  if (!state) return nullptr;
  if (mStates.count(name)) {
    host::Log::Error("state machine already has a state named " + name);
    return nullptr;
  }
  state->Name = name;
  state->Performer = this;
  mStates[name] = state;
  return state;
}

LiteFSM::StatePtr LiteFSM::Add(const std::string& name, LiteFSMState::Callback onEnter,
                               LiteFSMState::Callback onUpdate, LiteFSMState::Callback onExit) {
  auto state = std::make_shared<LiteFSMState>();
  state->OnEnter = std::move(onEnter);
  state->OnUpdate = std::move(onUpdate);
  state->OnExit = std::move(onExit);
  return Add(name, state);
}

void LiteFSM::Clear() {
  mActiveState.reset();
  mStates.clear();
}

void LiteFSM::set_nextState(const std::optional<std::string>& value) {
  if (StateLocked) return;
  if (mActiveState && value && mActiveState->Name == *value) {
    mNextState.reset();  // asking for the active state cancels a pending request
    return;
  }
  mNextState = value;
  // The state is still active while its exit runs, so the callback can read activeState(); a
  // different state it asks for stays pending for the next Update.
  if (!value && mActiveState) {
    auto leaving = mActiveState;
    leaving->OnNotifyExit();
    mActiveState.reset();
  }
}

void LiteFSM::Update(float deltaTime) {
  if (mNextState) {
    auto it = mStates.find(*mNextState);
    if (it == mStates.end()) {
      host::Log::Error("state machine has no state named " + *mNextState);
      mNextState.reset();
      return;
    }
    auto next = it->second;
    // Empty when nothing was active, as on the first switch.
    next->LastState = mActiveState ? mActiveState->Name : std::string();
    next->TickTime = 0;
    if (auto leaving = mActiveState) leaving->OnNotifyExit();
    mNextState.reset();  // a request made by the exit callback is discarded
    // Set before the enter callback, so activeState() is already the new state there, and a
    // request that callback makes waits for the next Update.
    mActiveState = next;
    next->OnNotifyEnter();
    return;
  }
  if (auto state = mActiveState) {
    state->DeltaTime = deltaTime;
    state->TickTime += deltaTime;
    state->OnNotifyUpdate();
  }
}

host::GameObject* LiteFSM::SetGameObjParam(const std::string& n, host::GameObject* v) {
  mGameObjectParams[n] = host::Handle<host::GameObject>(v);
  return v;
}

host::GameObject* LiteFSM::GetGameObjParam(const std::string& n, host::GameObject* d) const {
  auto it = mGameObjectParams.find(n);
  // The default serves only names that were not stored; a stored object that is gone gives null.
  return it == mGameObjectParams.end() ? d : it->second.get();
}
