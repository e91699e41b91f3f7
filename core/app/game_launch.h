#pragma once
// How a run of the game begins (the desktop executable and the start-up
// tests): the component types of the game core are registered, then the
// start-up scene "LaunchScene" is loaded. Its application object wakes with
// it and runs the whole start-up, which ends in the home scene "StoreScene"
// (splash, logos, the optional health notice and the loading scene's wait
// come between).
namespace host {
class Engine;
}

class GameLaunch {
 public:
  // Registers the core's component types (RegisterCoreComponents), then
  // loads the start-up scene. False (and a log line) when the assets hold
  // no start-up scene.
  static bool Start(host::Engine& engine);
  // Only loads the start-up scene and makes it the active one, for callers
  // that registered the component types themselves.
  static bool LoadLaunchScene(host::Engine& engine);
};
