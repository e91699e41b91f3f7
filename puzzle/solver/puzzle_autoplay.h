#pragma once
// Plays the running puzzle scene with the solver's moves: each call says
// which free tile to tap next, to wait a frame (tiles still flying, a triple
// about to leave the tray, a stage sliding in), or that play is over.
#include <string>
#include <vector>

#include "host/handle.h"
#include "puzzle/solver/board_solver.h"

class GameScene;
class ItemIconView;

namespace host {
class GameObject;
}

class PuzzleAutoplay {
 public:
  enum class Step { Tap, Wait, Done };
  // target: the tile's tap target (its button); status when Done: "won",
  // "lost", "no puzzle scene".
  Step Next(host::GameObject*& target, std::string& status);
  // The scene's board, tray and goal as they stand, for the solver.
  static BoardSolver::Board BoardOf(const GameScene& scene);

 private:
  std::vector<int> plan_;
  std::size_t at_ = 0;
  // The tile tapped last, until its tap has taken it off the board.
  host::Handle<ItemIconView> pending_;
  int pendingFrames_ = 0;
};
