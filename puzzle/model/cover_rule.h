#pragma once
// The cover rule: a tile is covered by any tile of a higher layer whose
// centre lies closer than 0.71 cells to its own. Centres count in half
// cells (twice the cell plus the layer's half-cell offset), so "closer than
// 0.71" is "at most one step apart on each axis": the same cell, half a
// cell along one axis (0.5) or along both (0.707) covers; a whole cell
// (1.0) does not. The 13-unit per-layer shift and the board scale play no
// part.
#include <cstdlib>
#include <vector>

#include "puzzle/model/board.h"

namespace puzzle {

// A tile's layer and centre in half cells.
struct Placed {
  int layer = 0;
  int x2 = 0;
  int y2 = 0;
};

inline Placed PlaceOf(int layer, int x, int y, HalfCells offset) {
  return {layer, 2 * x + offset.x, 2 * y + offset.y};
}

// The rule for one pair: does above cover below?
inline bool Covers(const Placed& above, const Placed& below) {
  return above.layer > below.layer && std::abs(above.x2 - below.x2) <= 1 &&
         std::abs(above.y2 - below.y2) <= 1;
}

// The rule over a whole board, one answer per tile (true: free), in the
// order given. The grid marks the centres of the higher layers, so each
// tile looks at the 3 x 3 half-cell block around it: linear in the tiles.
// The grid keeps its buffers from call to call.
class CoverGrid {
 public:
  std::vector<bool> Free(const std::vector<Placed>& tiles);

  // The board's tiles, top layer first and each layer in list order, with
  // the answers of Free for them.
  struct Answers {
    std::vector<int> ids;
    std::vector<unsigned char> free;  // 1: free
  };
  const Answers& Free(const Board& board);

 private:
  void Solve(const std::vector<Placed>& tiles, std::vector<unsigned char>& free);
  std::vector<unsigned char> cells_;
  std::vector<std::size_t> order_;
  std::vector<Placed> placed_;
  Answers answers_;
};

// The same answers by testing every pair (for tools and checks, quadratic).
std::vector<bool> FreeByPairs(const std::vector<Placed>& tiles);

}  // namespace puzzle
