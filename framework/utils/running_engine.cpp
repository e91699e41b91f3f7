/*
 * Fetches the current engine for callers that cannot work without one, turning a null instance
 * into an exception.
 */
#include "framework/utils/running_engine.h"

#include <stdexcept>
#include <string>

namespace utils_host {

host::Engine& RunningEngine(std::string_view caller) {
  host::Engine* engine = host::Engine::Instance();
  if (!engine) throw std::logic_error(std::string(caller) + " needs a running engine");
  return *engine;
}

}  // namespace utils_host
