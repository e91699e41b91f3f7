/*
 * Keeps the tray's tiles grouped by kind, with a second list, undo_, holding them in order of
 * arrival. Insert feeds both lists, and RunStart finds a group for TakeTriple to lift out. Tiles
 * taken as a triple or by kind also leave undo_, matched by id, so Undo cannot bring back a tile
 * that has already gone.
 */
#include "puzzle/model/tray.h"

#include <algorithm>

namespace puzzle {

// Searches from the back for the same kind and inserts right behind it, or at the end for a new
// kind: kinds 1, 2 plus another 1 give 1, 1, 2 and the answer 1.
int Tray::Insert(const Tile& tile) {
  std::size_t p = tiles_.size();
  for (std::size_t i = tiles_.size(); i-- > 0;)
    if (tiles_[i].kind == tile.kind) {
      p = i + 1;
      break;
    }
  undo_.push_back(tile);
  tiles_.insert(tiles_.begin() + static_cast<std::ptrdiff_t>(p), tile);
  return static_cast<int>(p);
}

int Tray::RunStart() const {
  int result = -1;
  const int n = Size();
  for (int i = 0; i < n; ++i) {
    const int kind = tiles_[static_cast<std::size_t>(i)].kind;
    int count = 0, last = i;
    for (int j = 0; j < n; ++j)
      if (tiles_[static_cast<std::size_t>(j)].kind == kind) {
        ++count;
        last = j;
      }
    // Counting back from the last match works because equal kinds sit together. A later group
    // overrides an earlier one, and -1 means there is none.
    if (count >= 3) result = last - count + 1;
  }
  return result;
}

// start must have two more tiles after it, so the -1 of RunStart must not be passed in.
std::array<Tile, 3> Tray::TakeTriple(int start) {
  std::array<Tile, 3> out;
  const auto s = static_cast<std::size_t>(start);
  for (std::size_t i = 0; i < 3; ++i) {
    out[i] = tiles_[s + i];
    std::erase_if(undo_, [&](const Tile& t) { return t.id == out[i].id; });
  }
  tiles_.erase(tiles_.begin() + start, tiles_.begin() + start + 3);
  return out;
}

std::optional<Tile> Tray::Undo() {
  if (undo_.empty()) return std::nullopt;
  Tile t = undo_.back();
  undo_.pop_back();
  Remove(t.id);
  return t;
}

std::vector<Tile> Tray::TakeKind(int kind) {
  std::vector<Tile> out;
  // Copied out before the erase, since the ids are needed afterwards to clean undo_.
  for (const auto& t : tiles_)
    if (t.kind == kind) out.push_back(t);
  std::erase_if(tiles_, [&](const Tile& t) { return t.kind == kind; });
  for (const auto& t : out) std::erase_if(undo_, [&](const Tile& u) { return u.id == t.id; });
  return out;
}

bool Tray::Remove(int id) {
  return std::erase_if(tiles_, [id](const Tile& t) { return t.id == id; }) > 0;
}

void Tray::Clear() {
  tiles_.clear();
  undo_.clear();
}

int Tray::CountOf(int kind) const {
  return static_cast<int>(std::count_if(tiles_.begin(), tiles_.end(),
                                        [kind](const Tile& t) { return t.kind == kind; }));
}

bool Tray::TripleWaiting() const {
  return !tiles_.empty() && CountOf(tiles_.front().kind) % 3 == 0;
}

// Goes through the kinds in tray order and returns the first one the board can complete.
std::optional<Tray::Need> Tray::KindToComplete(const std::function<int(int)>& onBoard) const {
  std::vector<int> seen;
  for (const auto& t : tiles_) {
    if (std::find(seen.begin(), seen.end(), t.kind) != seen.end()) continue;
    seen.push_back(t.kind);
    // One tile needs 2 more and two need 1; the outer modulo turns the 3 of a full group into 0.
    const int missing = (3 - CountOf(t.kind) % 3) % 3;
    if (missing == 0) continue;
    if (onBoard(t.kind) >= missing) return Need{t.kind, missing};
  }
  return std::nullopt;
}

}  // namespace puzzle
