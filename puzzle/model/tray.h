#pragma once
// The tray under the board: tiles left to right, those of one kind side by
// side; three alike leave it together. The undo list keeps every tile that
// entered and has not left, in the order they came.
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "puzzle/model/board.h"

namespace puzzle {

class Tray {
 public:
  // Slots before a loss without the extra slot.
  static constexpr int kSlots = 7;

  // Puts the tile just after the last of its kind (at the end when the tray
  // holds none) and at the end of the undo list; returns its position.
  int Insert(const Tile& tile);
  // The position of the first tile of the rightmost run of three or more
  // alike; -1 when there is none.
  int RunStart() const;
  // The tray holds capacity tiles or more with no three alike: a loss.
  bool Overflows(int capacity) const {
    return RunStart() == -1 && static_cast<int>(tiles_.size()) >= capacity;
  }
  // Takes the three tiles from start on out of the tray and the undo list.
  std::array<Tile, 3> TakeTriple(int start);
  // Takes the tile that came last out of the undo list and the tray.
  std::optional<Tile> Undo();
  // Takes every tile of a kind out of the tray and the undo list.
  std::vector<Tile> TakeKind(int kind);
  // Takes one tile out of the tray only (its undo entry stays).
  bool Remove(int id);
  void Clear();

  int Size() const { return static_cast<int>(tiles_.size()); }
  bool Empty() const { return tiles_.empty(); }
  int CountOf(int kind) const;
  const std::vector<Tile>& Tiles() const { return tiles_; }
  const std::vector<Tile>& UndoList() const { return undo_; }

  // What a hint completes: the first tray kind (left to right) short of a
  // multiple of three whose missing tiles onBoard(kind) can give.
  struct Need {
    int kind = 0;
    int missing = 0;
  };
  std::optional<Need> KindToComplete(const std::function<int(int)>& onBoard) const;
  // The leftmost kind's run is whole (a triple waits to leave): no hint now.
  bool TripleWaiting() const;

 private:
  std::vector<Tile> tiles_;
  std::vector<Tile> undo_;
};

}  // namespace puzzle
