#pragma once
// Every change of scene goes through GotoScene: the transition scene is laid
// on top, then an empty scene replaces everything (releasing resources that
// nothing references), 2.0 s of scaled time pass, and the target loads.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/utils/run_field.h"
#include "host/component.h"
#include "host/sequence.h"
#include "host/ui/sprite.h"

class LoadingScene : public host::Component {
 public:
  using Callback = std::function<void()>;

  // A request while a switch is under way is ignored (a second tap, a second
  // caller), except one made once the target has begun loading: that comes
  // from the arriving scene itself (a level it cannot build sends the player
  // home) and is carried out when the switch ends.
  static void GotoScene(const std::string& nextSceneName, const std::string& loadingSceneName);

  // A switch is under way; its target. Both belong to the running engine.
  static inline utils_host::RunField<struct LoadingFlag, bool> Loading{"LoadingScene::Loading",
                                                                       false};
  static inline utils_host::RunField<struct NextSceneName, std::string> NextScene{
      "LoadingScene::NextScene", ""};
  // The arriving scene's own request, carried out when the switch ends.
  static inline utils_host::RunField<struct QueuedSceneName, std::string> QueuedScene{
      "LoadingScene::QueuedScene", ""};

  virtual void Init() = 0;
  virtual void Enter(Callback callback) = 0;
  virtual void Exit(Callback callback) = 0;

  void OnWake() override;
  void OnDestroyed() override;

 private:
  host::Sequence LoadNextSceneAsync();
  static void Clear();
  // The target has begun loading (requests from here on are queued).
  static inline utils_host::RunField<struct TargetLoadingFlag, bool> TargetLoading{
      "LoadingScene::TargetLoading", false};
  static inline utils_host::RunField<struct QueuedLoadingName, std::string> QueuedLoading{
      "LoadingScene::QueuedLoading", ""};
  bool finished_ = false;
  // The atlases of the next scene, made ready while this one shows and kept
  // until that scene holds them.
  void PrepareAtlases(const std::string& scene);
  std::vector<std::shared_ptr<host::ui::SpriteAtlas>> prepared_;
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
