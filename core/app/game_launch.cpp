/*
 * Registers the component types before loading the start-up scene, because the scene's application
 * object already wakes inside that load.
 */
#include "core/app/game_launch.h"

#include "core/app/core_components.h"
#include "core/app/game_application.h"
#include "host/engine.h"
#include "host/log.h"
#include "host/scene.h"

bool GameLaunch::Start(host::Engine& engine) {
  RegisterCoreComponents();
  return LoadLaunchScene(engine);
}

bool GameLaunch::LoadLaunchScene(host::Engine& engine) {
  auto& scenes = engine.scenes();
  if (!scenes.HasScene(GameApplication::kLaunchScene)) {
    host::Log::Error(std::string("there is no start-up scene ") + GameApplication::kLaunchScene);
    return false;
  }
  // Unlike a missing scene, a null result here returns false without a log line from this
  // function.
  auto* scene = scenes.LoadAdditive(GameApplication::kLaunchScene);
  if (!scene) return false;
  // Objects the start-up makes go into the start-up scene, and leave with it.
  scenes.SetActiveScene(scene);
  // True means only that the scene loaded; the home scene follows frames later.
  return true;
}
