/*
 * Maps layer numbers to names and back through a table of 32 strings. The table is a service of
 * the running engine, so names given by Define end with that engine. Define uses NameToLayer to
 * keep names unique, and layers with a built-in name cannot be changed.
 */
#include "host/render/layers.h"

#include <array>

#include "host/engine.h"
#include "host/log.h"

namespace host {
namespace {

constexpr std::array<std::string_view, Layers::kCount> kBuiltIn = {
    "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};

// The names of the running engine, built-in ones first.
struct Table {
  std::array<std::string, Layers::kCount> names;
  Table() {
    for (int i = 0; i < Layers::kCount; ++i) names[i] = std::string(kBuiltIn[i]);
  }
};

// Callers must fetch the table anew for each call, since the running engine may have changed.
Table& Names() {
  if (auto* engine = Engine::Instance()) return engine->Service<Table>();
  static Table detached;  // without a running engine
  return detached;
}

}  // namespace

int Layers::NameToLayer(std::string_view name) {
  // Unnamed layers hold an empty string, so an empty name would otherwise match the first of them.
  if (name.empty()) return -1;
  const auto& names = Names().names;
  for (int i = 0; i < kCount; ++i)
    if (names[i] == name) return i;
  return -1;
}

std::string Layers::LayerToName(int layer) {
  if (layer < 0 || layer >= kCount) return {};
  return Names().names[layer];
}

bool Layers::Define(int layer, std::string name) {
  // The range tests come first because they guard the array index.
  if (layer < 0 || layer >= kCount || !kBuiltIn[layer].empty()) {
    Log::Error("layer " + std::to_string(layer) + " cannot be named");
    return false;
  }
  int existing = NameToLayer(name);
  // Giving a layer the name it already has is accepted, because existing then equals layer.
  if (name.empty() || (existing >= 0 && existing != layer)) {
    Log::Error("layer name \"" + name + "\" is empty or already taken");
    return false;
  }
  Names().names[layer] = std::move(name);
  return true;
}

}  // namespace host
