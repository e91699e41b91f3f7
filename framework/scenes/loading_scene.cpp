#include "framework/scenes/loading_scene.h"

#include "framework/ui/tessel_atlas.h"
#include "host/engine.h"
#include "host/game_object.h"
#include "host/log.h"
#include "host/resources.h"
#include "host/ui/texture_preparation.h"

void LoadingScene::GotoScene(const std::string& nextSceneName,
                             const std::string& loadingSceneName) {
  auto* engine = host::Engine::Instance();
  if (!engine) return;
  if (Loading) {
    if (TargetLoading && QueuedScene.Get().empty()) {
      QueuedScene = nextSceneName;
      QueuedLoading = loadingSceneName;
    }
    return;
  }
  Loading = true;
  TargetLoading = false;
  NextScene = nextSceneName;
  if (!engine->scenes().LoadAdditive(loadingSceneName)) {
    // Without a transition there is no switch; later requests must still work.
    host::Log::Error("scene switch to " + nextSceneName + " abandoned: no transition scene " +
                     loadingSceneName);
    Loading = false;
  }
}

void LoadingScene::OnWake() {
  host::GameObject::KeepAcrossLoads(gameObject());
  Init();
  Enter([this] { StartSequence(LoadNextSceneAsync()); });
}

host::Sequence LoadingScene::LoadNextSceneAsync() {
  auto& scenes = host::Engine::Instance()->scenes();
  auto blank = scenes.LoadAsync("LoadingBlankScene");
  // A named local: it owns its predicate and the load's shared state (host/sequence.h).
  host::WaitAwaiter blankLoaded = host::WaitUntil([blank] { return blank->done; });
  co_await blankLoaded;
  PrepareAtlases(NextScene);
  co_await host::WaitSeconds(2.0f);
  TargetLoading = true;
  auto target = scenes.LoadAsync(NextScene);
  host::WaitAwaiter targetLoaded = host::WaitUntil([target] { return target->done; });
  co_await targetLoaded;
  Exit([this] {
    finished_ = true;
    // Gone at the end of this frame; this sequence still runs to its end.
    host::GameObject::Destroy(gameObject());
    const std::string queued = QueuedScene;
    const std::string loading = QueuedLoading;
    Clear();
    if (!queued.empty()) GotoScene(queued, loading);
  });
}

void LoadingScene::PrepareAtlases(const std::string& scene) {
  // The puzzle draws its tiles and its interface from its first frame.
  if (scene != "GameScene") return;
  auto& preparation = host::ui::TexturePreparation::Of(*host::Engine::Instance());
  for (auto type : {TesselAtlas::AtlasType::Tiles, TesselAtlas::AtlasType::UI}) {
    auto atlas = host::ui::LoadAtlas(TesselAtlas::AtlasPath(type));
    if (!atlas) continue;
    preparation.Prepare(atlas->texture);
    prepared_.push_back(std::move(atlas));
  }
}

void LoadingScene::Clear() {
  Loading = false;
  TargetLoading = false;
  QueuedScene = std::string();
  QueuedLoading = std::string();
}

void LoadingScene::OnDestroyed() {
  // A transition that ends early (its run stopped) must not block later switches.
  if (!finished_) Clear();
}

void LoadingBlankScene::OnFirstFrame() {
  host::Resources::UnloadUnused();
  // Memory is freed as resources go; there is no collector to run.
}
