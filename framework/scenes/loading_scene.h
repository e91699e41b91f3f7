#pragma once
// Every change of scene goes through GotoScene: the transition scene is laid
// on top, then an empty scene replaces everything (releasing resources that
// nothing references), 2.0 s of scaled time pass, and the target loads.
#include <functional>
#include <string>

#include "framework/utils/run_field.h"
#include "host/component.h"
#include "host/sequence.h"

class LoadingScene : public host::Component {
 public:
  using Callback = std::function<void()>;

  // A request while a switch is under way is ignored.
  static void GotoScene(const std::string& nextSceneName, const std::string& loadingSceneName);

  // A switch is under way; its target. Both belong to the running engine.
  static inline utils_host::RunField<struct LoadingFlag, bool> Loading{"LoadingScene::Loading",
                                                                       false};
  static inline utils_host::RunField<struct NextSceneName, std::string> NextScene{
      "LoadingScene::NextScene", ""};

  virtual void Init() = 0;
  virtual void Enter(Callback callback) = 0;
  virtual void Exit(Callback callback) = 0;

  void OnWake() override;
  void OnDestroyed() override;

 private:
  host::Sequence LoadNextSceneAsync();
  bool finished_ = false;
};

// The transition of this game: shows what the transition scene holds, with
// no fade of its own.
class LoadingSceneFade : public LoadingScene {
 public:
  HOST_COMPONENT(LoadingSceneFade)
  void Init() override {}
  void Enter(Callback callback) override { callback(); }
  void Exit(Callback callback) override { callback(); }
};

// The empty scene's release step.
class LoadingBlankScene : public host::Component {
 public:
  HOST_COMPONENT(LoadingBlankScene)
  void OnFirstFrame() override;
};
