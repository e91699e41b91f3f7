// Starts the game's host on its first scene. Without a display (or with
// --headless) the frames run with the fixed time step and no window.
#include <cstdlib>
#include <cstring>
#include <string>

#include "framework/framework_components.h"
#include "framework/scenes/loading_scene.h"
#include "host/engine.h"
#include "host/log.h"

int main(int argc, char** argv) {
  float seconds = 5.0f;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) seconds = std::stof(argv[++i]);
  }
  RegisterFrameworkComponents();
  host::Engine engine;
  LoadingScene::GotoScene("StoreScene", "LoadingScene");
  engine.RunFor(seconds);
  host::Log::Info("tiletown: ran " + std::to_string(engine.frameCount()) + " frames, scene " +
                  engine.scenes().activeSceneName());
  engine.Shutdown();
  return engine.scenes().activeSceneName() == "StoreScene" ? EXIT_SUCCESS : EXIT_FAILURE;
}
