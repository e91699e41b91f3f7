// Scene and template files: the object tree with every component type the
// game registers, woken and run for a few frames in a headless engine.
#include <nlohmann/json.hpp>

#include "core/app/core_components.h"
#include "fuzz/fuzz_support.h"
#include "host/engine.h"
#include "host/resources.h"
#include "host/scene.h"
#include "puzzle/puzzle_components.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  static const bool registered = [] {
    RegisterCoreComponents();
    RegisterPuzzleComponents();
    return true;
  }();
  (void)registered;
  auto tree = host::Json::parse(fuzz::Text(data, size), nullptr, false);
  if (tree.is_discarded()) return 0;
  host::Engine engine;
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
