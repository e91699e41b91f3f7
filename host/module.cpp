/*
 * Runs all registrations before any wiring, so a wire hook can count on every module's component
 * types; null hooks are skipped.
 */
#include "host/module.h"

namespace host {

void InstallModules(Engine& engine, std::span<const Module> modules) {
  for (const auto& module : modules)
    if (module.registerComponents) module.registerComponents();
  for (const auto& module : modules)
    if (module.wire) module.wire(engine);
}

}  // namespace host
