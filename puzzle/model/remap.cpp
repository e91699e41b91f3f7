/*
 * Builds a random pairing as a list of positions, starting with each one at its own place and
 * swapping two unpaired entries at a time.
 */
#include "puzzle/model/remap.h"

#include <numeric>
#include <utility>

namespace puzzle {

std::vector<std::size_t> RemapPairs(std::size_t n, const RandomRange& random) {
  std::vector<std::size_t> from(n);
  std::iota(from.begin(), from.end(), std::size_t{0});
  std::vector<bool> paired(n, false);
  for (std::size_t i = 0; i < n; ++i) {
    if (paired[i]) continue;
    std::vector<std::size_t> candidates;
    for (std::size_t j = 0; j < n; ++j)
      if (j != i && !paired[j]) candidates.push_back(j);
    // Only the last unpaired position of an odd count gets here, without a draw.
    if (candidates.empty()) continue;
    const std::size_t j =
        candidates[static_cast<std::size_t>(random(0, static_cast<int>(candidates.size())))];
    // Both entries still hold their own index, so each ends up with the other's.
    std::swap(from[i], from[j]);
    paired[i] = paired[j] = true;
  }
  return from;
}

}  // namespace puzzle
