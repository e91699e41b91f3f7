#pragma once
// A module: what one library adds to a run. Its component types are
// registered by name once per process (scene files and templates name
// them); the seams it provides (host/seam.h) are wired into each engine, so
// a new engine starts unwired. The program lists its modules once and
// installs them into its engine with InstallModules.
#include <span>
#include <string_view>

namespace host {

class Engine;

struct Module {
  std::string_view name;
  // Registers the library's component types; safe to call more than once.
  void (*registerComponents)() = nullptr;
  // Installs the library's implementations of lower layers' seams.
  void (*wire)(Engine& engine) = nullptr;
};

// Registers every module's components, then wires each into engine, in the
// order of the list.
void InstallModules(Engine& engine, std::span<const Module> modules);

}  // namespace host
