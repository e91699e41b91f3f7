/*
 * Finds the tiles that nothing in a higher layer covers. Solve marks tile centres on a byte grid
 * from the top layer down, and a tile is covered when a mark lies within one half cell of its
 * centre in both directions. Both Free overloads feed Solve and reuse the grid object's buffers,
 * so one object must not serve two threads at once. FreeByPairs keeps no state and compares tiles
 * directly.
 */
#include "puzzle/model/cover_rule.h"

#include <algorithm>

namespace puzzle {

std::vector<bool> CoverGrid::Free(const std::vector<Placed>& tiles) {
  std::vector<unsigned char> free;
  Solve(tiles, free);
  return std::vector<bool>(free.begin(), free.end());
}

void CoverGrid::Solve(const std::vector<Placed>& tiles, std::vector<unsigned char>& free) {
  free.assign(tiles.size(), 1);
  if (tiles.empty()) return;
  int minX = tiles[0].x2, maxX = minX, minY = tiles[0].y2, maxY = minY;
  for (const auto& t : tiles) {
    minX = std::min(minX, t.x2);
    maxX = std::max(maxX, t.x2);
    minY = std::min(minY, t.y2);
    maxY = std::max(maxY, t.y2);
  }
  // A rim of one around the centres keeps the 3 x 3 look inside the grid.
  const auto w = static_cast<std::size_t>(maxX - minX) + 3;
  const auto h = static_cast<std::size_t>(maxY - minY) + 3;
  cells_.assign(w * h, 0);
  // With minX and minY at 2 and w at 13, the centre (2, 2) maps to 14, and its 3 x 3 look starts
  // at index 0.
  auto cell = [&](const Placed& t) {
    return static_cast<std::size_t>(t.y2 - minY + 1) * w +
           static_cast<std::size_t>(t.x2 - minX + 1);
  };
  // Top layer first; tiles that come so (a board's) need no sorting.
  const bool sorted =
      std::is_sorted(tiles.begin(), tiles.end(),
                     [](const Placed& a, const Placed& b) { return a.layer > b.layer; });
  if (!sorted) {
    order_.resize(tiles.size());
    for (std::size_t i = 0; i < tiles.size(); ++i) order_[i] = i;
    std::stable_sort(order_.begin(), order_.end(),
                     [&](std::size_t a, std::size_t b) { return tiles[a].layer > tiles[b].layer; });
  }
  auto at = [&](std::size_t k) { return sorted ? k : order_[k]; };
  // A layer is tested against the marks of the layers above it, then marks
  // its own centres.
  const std::size_t n = tiles.size();
  // Each run of equal layers is tested in full before it is marked, so tiles of one layer never
  // cover each other.
  for (std::size_t begin = 0; begin < n;) {
    std::size_t end = begin;
    while (end < n && tiles[at(end)].layer == tiles[at(begin)].layer) ++end;
    for (std::size_t k = begin; k < end; ++k) {
      const std::size_t c = cell(tiles[at(k)]);
      const unsigned char* row = &cells_[c - w - 1];
      bool covered = row[0] | row[1] | row[2];
      row += w;
      covered = covered || (row[0] | row[1] | row[2]);
      row += w;
      covered = covered || (row[0] | row[1] | row[2]);
      free[at(k)] = covered ? 0 : 1;
    }
    for (std::size_t k = begin; k < end; ++k) cells_[cell(tiles[at(k)])] = 1;
    begin = end;
  }
}

// ids and free run in parallel. The returned reference is overwritten by the next call with a
// board.
const CoverGrid::Answers& CoverGrid::Free(const Board& board) {
  answers_.ids.clear();
  placed_.clear();
  const auto& layers = board.Layers();
  for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
    // A reverse iterator walks the tree again at every dereference.
    const auto& [key, layer] = *it;
    for (const auto& t : layer.tiles) {
      answers_.ids.push_back(t.id);
      placed_.push_back(PlaceOf(key, t.x, t.y, layer.offset));
    }
  }
  Solve(placed_, answers_.free);
  return answers_;
}

// The cost grows with the square of the count: 200 tiles can take up to 40,000 calls of Covers.
std::vector<bool> FreeByPairs(const std::vector<Placed>& tiles) {
  std::vector<bool> free(tiles.size(), true);
  for (std::size_t i = 0; i < tiles.size(); ++i)
    for (const auto& above : tiles)
      if (Covers(above, tiles[i])) {
        free[i] = false;
        break;
      }
  return free;
}

}  // namespace puzzle
