/*
 * Declares a state machine whose states carry enter, update and exit callbacks, and whose
 * parameters sit in one map per type. Add gives a state its name and a pointer back to the
 * machine; set_nextState and Update then drive it, and the state's clock fields tell a callback
 * how long it has been active. The parameters take no part in switching.
 */
#pragma once
// A small machine of named states. A request for the next state takes effect
// at the next Update; while StateLocked, requests are ignored.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "host/handle.h"
#include "host/math.h"

namespace host {
class GameObject;
}

class LiteFSM;

// Behaviour comes from the three callbacks or from overriding the OnNotify methods; an override
// that does not call the base skips the callback and the loop count.
class LiteFSMState {
 public:
  using Callback = std::function<void(LiteFSMState&)>;
  virtual ~LiteFSMState() = default;

  std::string Name = "None";
  std::string LastState = "None";  // the state active before this one was entered
  // Sum of the deltas since entry, the current one included: two updates of 0.25 make 0.5. The
  // Update that enters the state adds nothing.
  float TickTime = 0;
  float DeltaTime = 0;
  int LoopTimes = 0;
  // Not owned: null until Add sets it, and valid only while that machine lives.
  LiteFSM* Performer = nullptr;
  Callback OnUpdate;
  Callback OnEnter;
  Callback OnExit;

  virtual void OnNotifyUpdate();
  virtual void OnNotifyEnter();
  virtual void OnNotifyExit();
};

class LiteFSM {
 public:
  using StatePtr = std::shared_ptr<LiteFSMState>;

  StatePtr Add(const std::string& name);
  // Gives null for a null state or a name already in use; otherwise it overwrites the state's Name
  // and shares its ownership.
  StatePtr Add(const std::string& name, StatePtr state);
  StatePtr Add(const std::string& name, LiteFSMState::Callback onEnter,
               LiteFSMState::Callback onUpdate, LiteFSMState::Callback onExit);
  // Forgets the active state (without its exit) and every state; a pending
  // request and the parameters stay.
  void Clear();
  void Update(float deltaTime);

  LiteFSMState* activeState() const { return mActiveState.get(); }
  const std::optional<std::string>& nextState() const { return mNextState; }
  // Nothing (null) exits the active state at once.
  void set_nextState(const std::optional<std::string>& value);
  // Also blocks the exit by null. A request already pending when this is set is still carried out.
  bool StateLocked = false;

  int SetIntParam(const std::string& n, int v) { return mIntParams[n] = v; }
  float SetFloatParam(const std::string& n, float v) { return mFloatParams[n] = v; }
  std::int64_t SetLongParam(const std::string& n, std::int64_t v) { return mLongParams[n] = v; }
  bool SetBoolParam(const std::string& n, bool v) { return mBoolParams[n] = v; }
  std::string SetStringParam(const std::string& n, std::string v) { return mStringParams[n] = v; }
  host::Vec3 SetVec3Param(const std::string& n, host::Vec3 v) { return mVec3Params[n] = v; }
  host::GameObject* SetGameObjParam(const std::string& n, host::GameObject* v);

  int GetIntParam(const std::string& n, int d) const { return Get(mIntParams, n, d); }
  float GetFloatParam(const std::string& n, float d) const { return Get(mFloatParams, n, d); }
  std::int64_t GetLongParam(const std::string& n, std::int64_t d) const {
    return Get(mLongParams, n, d);
  }
  bool GetBoolParam(const std::string& n, bool d) const { return Get(mBoolParams, n, d); }
  std::string GetStringParam(const std::string& n, std::string d) const {
    return Get(mStringParams, n, d);
  }
  host::Vec3 GetVec3Param(const std::string& n, host::Vec3 d = {}) const {
    return Get(mVec3Params, n, d);
  }
  host::GameObject* GetGameObjParam(const std::string& n, host::GameObject* d = nullptr) const;

  bool HasState(const std::string& name) const { return mStates.count(name) > 0; }

 private:
  // The maps are separate, so a name stored as an int is still missing as a string.
  template <class M, class V>
  static V Get(const M& m, const std::string& n, V d) {
    auto it = m.find(n);
    return it == m.end() ? d : it->second;
  }

  std::map<std::string, StatePtr> mStates;
  std::map<std::string, int> mIntParams;
  std::map<std::string, float> mFloatParams;
  std::map<std::string, std::int64_t> mLongParams;
  std::map<std::string, bool> mBoolParams;
  std::map<std::string, std::string> mStringParams;
  std::map<std::string, host::Vec3> mVec3Params;
  // Handles, so a destroyed object reads as null instead of leaving a stale pointer.
  std::map<std::string, host::Handle<host::GameObject>> mGameObjectParams;
  StatePtr mActiveState;
  std::optional<std::string> mNextState;
};
