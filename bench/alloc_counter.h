#pragma once
// Counts the heap allocations of this benchmark program (every operator new
// goes through alloc_counter.cpp), so that a benchmark can report how many
// one iteration makes.
#include <cstdint>

namespace bench {
std::uint64_t Allocations();
}
