// Scene and template files: the object tree with every component type of
// every library of the game (as the game registers and wires them, the
// config tables loaded), woken and run for a few frames in a headless engine.
#include <nlohmann/json.hpp>

#include <stdexcept>

#include "app/game_wiring.h"
#include "core/config/config_error.h"
#include "core/config/config_manager.h"
#include "fuzz/fuzz_support.h"
#include "host/engine.h"
#include "host/resources.h"
#include "host/scene.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  auto tree = host::Json::parse(fuzz::Text(data, size), nullptr, false);
  if (tree.is_discarded()) return 0;
  host::Engine engine;
  InstallGame(engine);
  ConfigManager::Initialize();  // the committed tables, as at start-up
  try {
    if (tree.is_object() && tree.contains("objects")) {
      engine.scenes().RegisterScene("Fuzz", tree);
      engine.scenes().LoadAdditive("Fuzz");
    } else {
      auto root = host::BuildObjectTree(tree, "fuzz.prefab");
      (void)root;
    }
    engine.RunFrames(3);
  } catch (const nlohmann::json::exception&) {
    // A property of the wrong JSON type read outside a component's loader:
    // logged by the engine's callers in the game, not a crash here.
  }
  return 0;
}
