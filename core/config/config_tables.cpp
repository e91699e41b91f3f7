/*
 * Finds the running engine's tables and numbers the table types.
 */
#include "core/config/config_tables.h"

#include <atomic>

#include "framework/utils/running_engine.h"
#include "host/engine.h"

ConfigTables& ConfigTables::Running(std::string_view caller) {
  return utils_host::RunningEngine(caller).Service<ConfigTables>();
}

std::size_t ConfigTables::NextTableIndex() {
  // Shared by all engines, so a type keeps its index; atomic for first uses on several threads.
  static std::atomic<std::size_t> next{0};
  return next++;
}
