/*
 * Stores the tiles in a map ordered by layer key, which gives the bottom-up and top-down walks
 * without sorting. Lookups by id scan the layers and stop at the first match, so they rely on ids
 * being unique.
 */
#include "puzzle/model/board.h"

#include <algorithm>

#include "puzzle/model/cover_rule.h"

namespace puzzle {

void Board::AddLayer(int key, HalfCells offset) {
  layers_[key].offset = offset;
}

void Board::Add(const Tile& tile) {
  layers_[tile.layer].tiles.push_back(tile);
}

bool Board::Remove(int id) {
  for (auto& [key, layer] : layers_) {
    auto it = std::find_if(layer.tiles.begin(), layer.tiles.end(),
                           [id](const Tile& t) { return t.id == id; });
    if (it != layer.tiles.end()) {
      // Erasing keeps the order of the remaining tiles. It also invalidates iterators into the
      // list, so the method returns at once.
      layer.tiles.erase(it);
      return true;
    }
  }
  return false;
}

void Board::ClearTiles() {
  for (auto& [key, layer] : layers_) layer.tiles.clear();
}

// The pointer leads into a layer's vector, so adding to or removing from that layer can leave it
// dangling.
const Tile* Board::Find(int id) const {
  for (const auto& [key, layer] : layers_)
    for (const auto& t : layer.tiles)
      if (t.id == id) return &t;
  return nullptr;
}

bool Board::SetKind(int id, int kind) {
  for (auto& [key, layer] : layers_)
    for (auto& t : layer.tiles)
      if (t.id == id) {
        t.kind = kind;
        return true;
      }
  return false;
}

int Board::Count() const {
  std::size_t n = 0;
  for (const auto& [key, layer] : layers_) n += layer.tiles.size();
  return static_cast<int>(n);
}

HalfCells Board::Offset(int key) const {
  auto it = layers_.find(key);
  // An unknown layer counts as unshifted.
  return it == layers_.end() ? HalfCells{} : it->second.offset;
}

std::vector<Tile>* Board::LayerTiles(int key) {
  auto it = layers_.find(key);
  return it == layers_.end() ? nullptr : &it->second.tiles;
}

std::vector<Tile> Board::Tiles() const {
  std::vector<Tile> out;
  for (const auto& [key, layer] : layers_)
    out.insert(out.end(), layer.tiles.begin(), layer.tiles.end());
  return out;
}

std::vector<Tile> Board::TilesTopFirst() const {
  std::vector<Tile> out;
  // Gives the descending layer order that CoverGrid can use without sorting.
  for (auto it = layers_.rbegin(); it != layers_.rend(); ++it)
    out.insert(out.end(), it->second.tiles.begin(), it->second.tiles.end());
  return out;
}

std::vector<Tile> Board::OfKind(int kind) const {
  std::vector<Tile> out;
  for (const auto& [key, layer] : layers_)
    for (const auto& t : layer.tiles)
      if (t.kind == kind) out.push_back(t);
  return out;
}

std::vector<Placed> Board::Placements(const std::vector<Tile>& tiles) const {
  std::vector<Placed> placed;
  placed.reserve(tiles.size());
  for (const auto& t : tiles) placed.push_back(PlaceOf(t.layer, t.x, t.y, Offset(t.layer)));
  return placed;
}

// Only the tiles passed in can cover one another; others on the board are not considered.
std::vector<bool> Board::FreeTiles(const std::vector<Tile>& tiles) const {
  CoverGrid grid;
  return grid.Free(Placements(tiles));
}

}  // namespace puzzle
