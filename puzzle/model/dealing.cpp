/*
 * Produces the list of kinds for a stage's tiles, in threes wherever the count allows. Triples
 * cycles through given kinds without drawing. For per-kind goals, GoalKinds settles the random
 * targets, and Goals lays those kinds out first and fills up with threes from OtherKinds. Draws go
 * through the one random source, so moving, adding or skipping a draw changes what a seeded deal
 * gives.
 */
#include "puzzle/model/dealing.h"

#include <algorithm>

namespace puzzle {

std::vector<int> Dealer::Triples(std::size_t tiles, const std::vector<int>& kinds, int kindsUsed) {
  std::vector<int> out(tiles, 0);
  if (kinds.empty()) return out;
  std::size_t c = 0;
  for (std::size_t i = 0; i < tiles; ++i) {
    // The modulo keeps the index valid when kindsUsed is larger than the list.
    out[i] = kinds[c % kinds.size()];
    // A kindsUsed of 0 or less behaves like 1: c stays at 0.
    if ((i + 1) % 3 == 0)
      c = (c + 1 >= static_cast<std::size_t>(std::max(kindsUsed, 0))) ? 0 : c + 1;
  }
  return out;
}

std::vector<int> Dealer::GoalKinds(const std::vector<int>& targets) const {
  std::vector<int> kinds;
  for (int t : targets)
    if (t != 0) kinds.push_back(t);
  for (std::size_t i = 0; i < targets.size(); ++i) {
    if (targets[i] != 0) continue;
    // Rebuilt for each 0, because the kind drawn before is now in kinds and must not come again.
    std::vector<int> free;
    for (int k = 1; k <= kindCount_; ++k)
      if (std::find(kinds.begin(), kinds.end(), k) == kinds.end()) free.push_back(k);
    // The row checks keep a free kind for every 0.
    const int kind =
        free.empty() ? 1 : free[static_cast<std::size_t>(Draw(static_cast<int>(free.size())))];
    // Inserting at i restores the target order: {0, 3} starts as {3} and becomes {1, 3} when 1 is
    // drawn.
    kinds.insert(kinds.begin() + static_cast<std::ptrdiff_t>(std::min(i, kinds.size())), kind);
  }
  return kinds;
}

std::vector<int> Dealer::OtherKinds(const std::vector<int>& used, int count) const {
  std::vector<int> free;
  for (int k = 1; k <= kindCount_; ++k)
    if (std::find(used.begin(), used.end(), k) == used.end()) free.push_back(k);
  // The whole list is shuffled before it is cut, so the number of draws does not depend on count.
  Shuffle(free, random_);
  if (count < 0) count = 0;
  if (static_cast<std::size_t>(count) < free.size()) free.resize(static_cast<std::size_t>(count));
  return free;
}

std::vector<int> Dealer::Goals(std::size_t tiles, const std::vector<int>& goalKinds,
                               const std::vector<int>& dealt, int otherKinds) const {
  std::vector<int> out(tiles, 0);
  std::size_t at = 0;
  for (std::size_t g = 0; g < goalKinds.size(); ++g) {
    const int count = g < dealt.size() ? dealt[g] : 0;
    for (int i = 0; i < count && at < tiles; ++i) out[at++] = goalKinds[g];
  }
  // Draws even when no tiles remain, which a seeded replay has to reproduce.
  const auto extra = OtherKinds(goalKinds, otherKinds);
  const std::size_t remaining = tiles - at;
  if (remaining < 3 || extra.empty()) return out;
  // With 11 tiles and 3 dealt, 8 / 3 gives two threes and the last two tiles stay 0.
  for (std::size_t r = 0; r < remaining / 3; ++r) {
    const int kind = extra[static_cast<std::size_t>(Draw(static_cast<int>(extra.size())))];
    for (int k = 0; k < 3; ++k) out[at++] = kind;
  }
  return out;
}

}  // namespace puzzle
