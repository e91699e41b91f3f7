#pragma once
// The puzzle's board as plain data: tiles by layer (key 1 = bottom), each
// layer with its half-cell offset, each tile with its cell, its layer and
// its kind. The order of a layer's list is kept: dealing, question tiles
// and Remap walk it.
#include <map>
#include <vector>

namespace puzzle {

// A layer's shift in half cells (a step is half a cell).
struct HalfCells {
  int x = 0;
  int y = 0;
  friend bool operator==(const HalfCells&, const HalfCells&) = default;
};

struct Tile {
  int id = 0;     // unique on the stage
  int layer = 0;  // 1 = bottom
  int x = 0;      // the cell: column from the left, row from the bottom, from 1
  int y = 0;
  int kind = 0;  // 0 until dealt
  friend bool operator==(const Tile&, const Tile&) = default;
};

class Board {
 public:
  struct Layer {
    HalfCells offset;
    std::vector<Tile> tiles;
  };

  // Makes the layer key (its list empty) or sets the offset of an existing one.
  void AddLayer(int key, HalfCells offset);
  // Appends the tile to the list of its layer (made with no offset if new).
  void Add(const Tile& tile);
  // Takes the tile off its layer's list; false when it is not on the board.
  bool Remove(int id);
  // Empties every layer's list; keys and offsets stay.
  void ClearTiles();
  // Drops every layer.
  void Clear() { layers_.clear(); }

  const Tile* Find(int id) const;
  bool SetKind(int id, int kind);
  // Tiles on the board.
  int Count() const;
  HalfCells Offset(int key) const;

  const std::map<int, Layer>& Layers() const { return layers_; }
  // A layer's list, to reorder in place (nothing when the key is missing).
  std::vector<Tile>* LayerTiles(int key);

  // Every tile, layers from the bottom up, each in list order.
  std::vector<Tile> Tiles() const;
  // Every tile, layers from the top down, each in list order.
  std::vector<Tile> TilesTopFirst() const;
  // The tiles of a kind, bottom layer first.
  std::vector<Tile> OfKind(int kind) const;

  // Each tile's layer and centre for the cover rule (cover_rule.h).
  std::vector<struct Placed> Placements(const std::vector<Tile>& tiles) const;
  // Which of the tiles no other of them covers (true: free), in their order.
  std::vector<bool> FreeTiles(const std::vector<Tile>& tiles) const;

 private:
  std::map<int, Layer> layers_;
};

}  // namespace puzzle
