#pragma once
// A solver of the puzzle without tools: it plays a board by the scene's
// rules (only free tiles, the tray of seven before a loss, a triple leaves
// the tray at once, the level won when the board is empty or the goal met)
// and finds an order of taps that wins, by a depth-first search that tries
// the moves most likely to help first and remembers the states it has seen.
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "puzzle/model/board.h"
#include "puzzle/model/goals.h"
#include "puzzle/model/tray.h"

class BoardSolver {
 public:
  struct Tile {
    int id = 0;     // the caller's handle for the tile
    int layer = 0;  // 1 = bottom
    int x2 = 0;     // centre in half cells: 2 * X + offsetX
    int y2 = 0;
    int kind = 0;
  };
  struct Board {
    std::vector<Tile> tiles;      // on the board
    std::vector<int> tray;        // kinds in the tray
    int capacity = 7;             // tray tiles before a loss
    int triplesDone = 0;          // triples counted toward a triple goal
    int tripleTarget = 0;         // triples that win (0: only the empty board)
    std::map<int, int> kindLeft;  // per-kind goal: tiles still to collect
  };

  // A board of the model with its tray and goal: the tray's kinds short of
  // a triple (whole triples are about to leave), capacity tiles before a loss.
  static Board FromBoard(const puzzle::Board& board, const puzzle::Tray& tray, int capacity,
                         const puzzle::Goals& goals);
  // Tile ids to tap in order until the level is won, or nothing when no
  // win was found within budget states.
  static std::optional<std::vector<int>> Solve(const Board& board, int budget = 200000);

 private:
  struct Search;
};
