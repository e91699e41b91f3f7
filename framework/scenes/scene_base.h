#pragma once
// Base of the scene controllers: owns a small state machine of scene modes,
// ticked with the scaled frame time by OnFrame.
#include <string>

#include "framework/scenes/lite_fsm.h"
#include "host/component.h"
#include "host/game_object.h"
#include "host/log.h"
#include "host/time.h"

class SceneBase : public host::Component {
 public:
  void OnWake() override {}
  void OnFirstFrame() override {}
  void OnFrame() override { mSceneModeFSM.Update(host::Time::deltaTime()); }
  void OnDestroyed() override {}

  // Makes a mode proxy on an object of its own at the scene root and
  // registers it as a state named after the proxy type. Null when this
  // controller is not a SCENEBASE.
  template <class MODEPROXY, class SCENEBASE>
  MODEPROXY* AddSceneModeProxy();
  // The switch happens at the next tick.
  template <class MODEPROXY>
  void SwitchSceneMode() {
    mSceneModeFSM.set_nextState(MODEPROXY().TypeName());
  }

  LiteFSM mSceneModeFSM;
};

// A mode of a scene controller of type T, plugged into its state machine.
template <class T>
class SceneModeProxy : public host::Component {
 public:
  T* Main = nullptr;
  bool IsRunning = false;

  virtual void Initialize() { IsRunning = false; }
  virtual void OnModeEnter(LiteFSMState&) { IsRunning = true; }
  virtual void OnModeUpdate(LiteFSMState&) {}
  virtual void OnModeExit(LiteFSMState&) { IsRunning = false; }
};

template <class MODEPROXY, class SCENEBASE>
MODEPROXY* SceneBase::AddSceneModeProxy() {
  auto* main = dynamic_cast<SCENEBASE*>(this);
  if (!main) {
    host::Log::Error("scene mode proxy needs a different scene controller type");
    return nullptr;
  }
  auto* holder = host::GameObject::Create("");
  auto* proxy = holder->AddComponent<MODEPROXY>();
  holder->SetName(proxy->TypeName());
  proxy->Main = main;
  host::Handle<MODEPROXY> h(proxy);
  mSceneModeFSM.Add(
      proxy->TypeName(),
      [h](LiteFSMState& s) {
        if (h) h->OnModeEnter(s);
      },
      [h](LiteFSMState& s) {
        if (h) h->OnModeUpdate(s);
      },
      [h](LiteFSMState& s) {
        if (h) h->OnModeExit(s);
      });
  proxy->Initialize();
  return proxy;
}
