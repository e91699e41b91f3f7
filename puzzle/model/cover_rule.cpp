#include "puzzle/model/cover_rule.h"

#include <algorithm>

namespace puzzle {

std::vector<bool> CoverGrid::Free(const std::vector<Placed>& tiles) {
  std::vector<bool> free(tiles.size(), true);
  if (tiles.empty()) return free;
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
  auto cell = [&](int x, int y) -> unsigned char& {
    return cells_[static_cast<std::size_t>(y - minY + 1) * w +
                  static_cast<std::size_t>(x - minX + 1)];
  };
  order_.resize(tiles.size());
  for (std::size_t i = 0; i < tiles.size(); ++i) order_[i] = i;
  std::stable_sort(order_.begin(), order_.end(),
                   [&](std::size_t a, std::size_t b) { return tiles[a].layer > tiles[b].layer; });
  // Top layer down: a layer is tested against the marks of the layers above
  // it, then marks its own centres.
  for (std::size_t begin = 0; begin < order_.size();) {
    std::size_t end = begin;
    while (end < order_.size() && tiles[order_[end]].layer == tiles[order_[begin]].layer) ++end;
    for (std::size_t k = begin; k < end; ++k) {
      const Placed& t = tiles[order_[k]];
      bool covered = false;
      for (int dy = -1; dy <= 1 && !covered; ++dy)
        for (int dx = -1; dx <= 1 && !covered; ++dx) covered = cell(t.x2 + dx, t.y2 + dy) != 0;
      free[order_[k]] = !covered;
    }
    for (std::size_t k = begin; k < end; ++k) cell(tiles[order_[k]].x2, tiles[order_[k]].y2) = 1;
    begin = end;
  }
  return free;
}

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
