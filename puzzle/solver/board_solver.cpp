/*
 * Turns the model's board into a compact form and searches it for a winning order of taps. Search
 * first works out which tile covers which, then Run takes a free tile, recurses, and puts the tile
 * back when that branch fails. Counts, hash and path are shared by all levels of the recursion, so
 * each step must be undone exactly. The search ends at a win, when the moves run out, or when the
 * budget of states is spent.
 */
#include "puzzle/solver/board_solver.h"

#include <algorithm>
#include <unordered_set>

#include "puzzle/model/cover_rule.h"

BoardSolver::Board BoardSolver::FromBoard(const puzzle::Board& board, const puzzle::Tray& tray,
                                          int capacity, const puzzle::Goals& goals) {
  Board b;
  for (const auto& t : board.Tiles()) {
    const auto at = puzzle::PlaceOf(t.layer, t.x, t.y, board.Offset(t.layer));
    b.tiles.push_back({t.id, t.layer, at.x2, at.y2, t.kind});
  }
  std::map<int, int> inTray;
  for (const auto& t : tray.Tiles()) ++inTray[t.kind];
  // Only the remainder counts: five tiles of a kind enter as two, since three of them form a
  // triple.
  for (auto& [kind, n] : inTray)
    for (int i = 0; i < n % 3; ++i) b.tray.push_back(kind);
  b.capacity = capacity;
  if (goals.CountsTriples()) {
    b.tripleTarget = goals.TripleTarget();
    b.triplesDone = goals.TriplesDone();
  }
  // Finished kinds are left out, so kindLeft is empty both without a kind goal and when all such
  // goals are met.
  for (const auto& [kind, goal] : goals.Kinds())
    if (!goal.Finished()) b.kindLeft[kind] = goal.target - goal.collected;
  return b;
}

struct BoardSolver::Search {
  const Board& board;
  int budget;
  int n = 0;
  std::vector<std::vector<int>> below;  // tiles each tile covers
  std::vector<int> blockers;            // tiles still covering each tile
  std::vector<bool> taken;
  std::vector<int> tray = std::vector<int>(128, 0);  // kind -> tiles in the tray (0 to 2)
  int traySize = 0;
  int triples = 0;
  int left = 0;
  std::map<int, int> kindLeft;
  std::vector<std::uint64_t> zobrist;
  std::uint64_t hash = 0;
  std::unordered_set<std::uint64_t> seen;
  std::vector<int> path;
  int visited = 0;

  explicit Search(const Board& b, int limit) : board(b), budget(limit) {
    n = static_cast<int>(b.tiles.size());
    below.resize(static_cast<std::size_t>(n));
    blockers.assign(static_cast<std::size_t>(n), 0);
    taken.assign(static_cast<std::size_t>(n), false);
    // Each pair is tested once in each direction. Afterwards a tile is free exactly when its
    // blockers count is zero and it has not been taken.
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) {
        const Tile &h = b.tiles[static_cast<std::size_t>(i)],
                   &l = b.tiles[static_cast<std::size_t>(j)];
        if (puzzle::Covers({h.layer, h.x2, h.y2}, {l.layer, l.x2, l.y2})) {
          below[static_cast<std::size_t>(i)].push_back(j);
          ++blockers[static_cast<std::size_t>(j)];
        }
      }
    for (int k : b.tray) {
      // Kinds are indexed by their low seven bits, so their counts stay separate for kinds from 0
      // to 127.
      ++tray[static_cast<std::size_t>(k & 127)];
      ++traySize;
    }
    triples = b.triplesDone;
    left = n;
    kindLeft = b.kindLeft;
    // The seed is fixed, so each tile index gets the same number on every run and the search is
    // repeatable.
    std::uint64_t s = 0x9e3779b97f4a7c15ull;
    zobrist.resize(static_cast<std::size_t>(n));
    for (auto& z : zobrist) {
      s ^= s << 13;
      s ^= s >> 7;
      s ^= s << 17;
      z = s;
    }
  }

  bool Won() const {
    if (left == 0) return true;
    if (board.tripleTarget > 0 && triples >= board.tripleTarget) return true;
    // Tests the board's original goal, so a board without a kind goal does not count as won by an
    // empty map. Totals may drop below zero: 2 left minus a triple is -1, which is met.
    if (!board.kindLeft.empty())
      return std::all_of(kindLeft.begin(), kindLeft.end(), [](auto& e) { return e.second <= 0; });
    return false;
  }

  // XOR ignores order, so taking the same tiles in another order gives the same hash and the state
  // is explored once.
  std::uint64_t StateHash() const {
    std::uint64_t h = hash;
    for (std::size_t k = 0; k < tray.size(); ++k)
      if (tray[k])
        h ^= (k * 0x100000001b3ull + static_cast<std::uint64_t>(tray[k])) * 0xff51afd7ed558ccdull;
    return h;
  }

  // On true, path holds the winning taps. On false, every field but seen and visited is as it was
  // before the call.
  bool Run() {
    if (++visited > budget) return false;
    if (!seen.insert(StateHash()).second) return false;
    // Free tiles, best first: those completing a triple, then pairing, then
    // those that free the most tiles.
    std::vector<std::pair<int, int>> moves;
    for (int i = 0; i < n; ++i) {
      if (taken[static_cast<std::size_t>(i)] || blockers[static_cast<std::size_t>(i)] > 0) continue;
      int kind = board.tiles[static_cast<std::size_t>(i)].kind;
      int inTray = tray[static_cast<std::size_t>(kind & 127)];
      int frees = 0;
      // A tile with one blocker left is freed by this move.
      for (int j : below[static_cast<std::size_t>(i)])
        if (blockers[static_cast<std::size_t>(j)] == 1) ++frees;
      // Two alike in the tray, three tiles freed and layer 4 score 2000 + 30 + 4 = 2034, ahead of
      // a pairing move at about 1000.
      int score = inTray * 1000 + frees * 10 + board.tiles[static_cast<std::size_t>(i)].layer;
      // With six tiles in a tray of seven, any tile that completes no triple would lose, so it
      // goes last.
      if (traySize + 1 >= board.capacity && inTray < 2) score -= 100000;
      // Negated so that the ascending sort puts the best first; equal scores go by the lower
      // index.
      moves.push_back({-score, i});
    }
    std::sort(moves.begin(), moves.end());
    for (auto [negScore, i] : moves) {
      const Tile& t = board.tiles[static_cast<std::size_t>(i)];
      // Take the tile.
      taken[static_cast<std::size_t>(i)] = true;
      hash ^= zobrist[static_cast<std::size_t>(i)];
      --left;
      for (int j : below[static_cast<std::size_t>(i)]) --blockers[static_cast<std::size_t>(j)];
      int& c = tray[static_cast<std::size_t>(t.kind & 127)];
      ++c;
      ++traySize;
      bool triple = c == 3;
      bool lost = false;
      int goalBefore = kindLeft.count(t.kind) ? kindLeft[t.kind] : 0;
      if (triple) {
        // The triple leaves before the loss test: a third alike as seventh tile brings the tray
        // down to 4 instead of losing.
        c = 0;
        traySize -= 3;
        ++triples;
        if (kindLeft.count(t.kind)) kindLeft[t.kind] -= 3;
      } else if (traySize >= board.capacity) {
        lost = true;
      }
      path.push_back(t.id);
      // A win is looked for only after a triple. A losing move is not searched further, and on
      // success path is left untouched for Solve.
      if (!lost && ((triple && Won()) || Run())) return true;
      path.pop_back();
      // Put it back.
      if (triple) {
        // Back to 3 first, because the shared --c below must end at the 2 held before the move.
        c = 3;
        traySize += 3;
        --triples;
        if (kindLeft.count(t.kind)) kindLeft[t.kind] = goalBefore;
      }
      --c;
      --traySize;
      for (int j : below[static_cast<std::size_t>(i)]) ++blockers[static_cast<std::size_t>(j)];
      ++left;
      hash ^= zobrist[static_cast<std::size_t>(i)];
      taken[static_cast<std::size_t>(i)] = false;
      // Once the budget is spent, each level restores its move and returns without trying the
      // rest.
      if (visited > budget) return false;
    }
    return false;
  }
};

std::optional<std::vector<int>> BoardSolver::Solve(const Board& board, int budget) {
  Search search(board, budget);
  // A board already won gives an empty plan, which is distinct from the nullopt of a failed
  // search.
  if (search.Won()) return std::vector<int>{};
  if (search.Run()) return search.path;
  return std::nullopt;
}
