/*
 * Picks one tap per call by following a stored plan from BoardSolver and solving again when the
 * plan no longer fits the scene. Next first checks for the end of play, then waits for the
 * previous tap and for moving tiles, and only then chooses a tile. Without a winning plan it falls
 * back on Greedy. It sets target with Tap and status with Done.
 */
#include "puzzle/solver/puzzle_autoplay.h"

#include <algorithm>

#include "host/ui/button.h"
#include "puzzle/game_scene.h"
#include "puzzle/item_icon_view.h"
#include "puzzle/solver/board_solver.h"

namespace {

ItemIconView* FreeTile(GameScene& scene, int id) {
  if (!scene.BoardModel().Find(id)) return nullptr;
  auto* v = scene.ViewOf(id);
  return v && v->IsSetIcon ? v : nullptr;
}

// Without a winning order: the free tile whose kind the tray holds most.
ItemIconView* Greedy(GameScene& scene) {
  ItemIconView* best = nullptr;
  // Starts below zero so that a tile whose kind the tray lacks can still be chosen; ties keep the
  // first one.
  long bestCount = -1;
  for (auto* v : scene.BoardTiles()) {
    if (!v->IsSetIcon) continue;
    long count = scene.TrayModel().CountOf(v->Type);
    if (count > bestCount) {
      best = v;
      bestCount = count;
    }
  }
  return best;
}

}  // namespace

BoardSolver::Board PuzzleAutoplay::BoardOf(const GameScene& scene) {
  return BoardSolver::FromBoard(scene.BoardModel(), scene.TrayModel(),
                                GameScene::kTrayLength + scene.AddTileNumber, scene.GoalsModel());
}

PuzzleAutoplay::Step PuzzleAutoplay::Next(host::GameObject*& target, std::string& status) {
  auto* scene = GameScene::Instance.get();
  if (!scene) {
    status = "no puzzle scene";
    return Step::Done;
  }
  if (scene->IsGameOver) {
    status = scene->LevelResult > 0 ? "won" : "lost";
    return Step::Done;
  }
  if (auto* tapped = pending_.get()) {
    // The tap lands in a later frame; until then the board is as it was.
    const bool onBoard = scene->BoardModel().Find(tapped->Data.Id) != nullptr &&
                         scene->ViewOf(tapped->Data.Id) == tapped;
    // Waits for at most 29 calls; on the 30th the tap is given up and a tile is chosen afresh.
    if (onBoard && ++pendingFrames_ < 30) return Step::Wait;
    pending_ = nullptr;
  }
  if (!scene->IsGameStart || !scene->GameOver || scene->GetSameTypeIndex() >= 0) return Step::Wait;
  for (auto* v : scene->TrayTiles())
    if (v->IsMoving) return Step::Wait;
  // A planned tile that is gone or not free gives null, which leads to a new plan from the present
  // state.
  ItemIconView* tile = at_ < plan_.size() ? FreeTile(*scene, plan_[at_]) : nullptr;
  if (!tile) {
    // No win leaves the plan empty, so after a greedy tap the next choice calls the solver again.
    plan_ = BoardSolver::Solve(BoardOf(*scene)).value_or(std::vector<int>{});
    at_ = 0;
    tile = !plan_.empty() ? FreeTile(*scene, plan_[0]) : nullptr;
    if (!tile) tile = Greedy(*scene);
  }
  if (!tile || !tile->Button_Click) {
    status = "no free tile";
    return Step::Done;
  }
  ++at_;
  pending_ = tile;
  pendingFrames_ = 0;
  target = tile->Button_Click->gameObject();
  return Step::Tap;
}
