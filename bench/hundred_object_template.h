#pragma once
// The 100-object template the host benchmarks instantiate: a root, 9 rows
// and 90 cells, each a rectangle.
#include <memory>

#include "host/game_object.h"

namespace bench {

std::unique_ptr<host::GameObject> HundredObjectTemplate();

}  // namespace bench
