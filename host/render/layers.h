#pragma once
// Object layers by name. Layers 0 to 31; the built-in names are "Default" (0),
// "TransparentFX" (1), "Ignore Raycast" (2), "Water" (4) and "UI" (5). A game
// names the others with Define. Defined names belong to the running engine
// (each test starts with the built-in names only).
#include <string>
#include <string_view>

namespace host {

class Layers {
 public:
  static constexpr int kCount = 32;

  // The layer of that name, or -1 when no layer has it.
  static int NameToLayer(std::string_view name);
  // The name of a layer, or the empty text for an unnamed or invalid one.
  static std::string LayerToName(int layer);
  // Names a layer that has no built-in name; false (and a log line) for a
  // built-in or invalid layer, an empty name or one another layer has.
  static bool Define(int layer, std::string name);
};

}  // namespace host
