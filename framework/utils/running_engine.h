#pragma once
// The running engine for helpers that need its services (preference store,
// clock, random source, data folder); std::logic_error naming the caller when
// none runs.
#include <string_view>

#include "host/engine.h"

namespace utils_host {

host::Engine& RunningEngine(std::string_view caller);

}  // namespace utils_host
