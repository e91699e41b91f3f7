#pragma once
// Remap's pairing: the board's slots change hands two by two.
#include <cstddef>
#include <vector>

#include "puzzle/model/dealing.h"

namespace puzzle {

// For each position in turn that is not yet paired, a random unpaired other
// position is drawn and the two swap; with an odd count one keeps its own.
// The answer gives, for each position, the position whose slot it takes.
std::vector<std::size_t> RemapPairs(std::size_t n, const RandomRange& random);

}  // namespace puzzle
