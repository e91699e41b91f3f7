#pragma once
// A stage's goal: a number of triples, or so many tiles of each of some
// kinds. A stage is won when a triple leaves the tray and the board is
// empty or the goal is met.
#include <map>

namespace puzzle {

class Goals {
 public:
  struct KindGoal {
    int target = 0;     // tiles to collect
    int collected = 0;  // tiles collected
    bool Finished() const { return collected >= target; }
  };
  // What one triple did.
  struct Progress {
    bool advanced = false;  // it counted toward the goal
    bool finished = false;  // its kind's goal is met now (per-kind goals)
  };

  // No goal: only the empty board wins.
  Goals() = default;
  // Met at tiles / 3 triples (under three tiles: by the first triple).
  static Goals Triples(int tiles);
  // Won when every kind is collected (none listed: met at once).
  static Goals PerKind(const std::map<int, int>& targets);

  Progress OnTriple(int kind);
  bool Met() const;
  bool Won(int tilesOnBoard) const { return tilesOnBoard == 0 || Met(); }

  bool CountsTriples() const { return mode_ == Mode::Triples; }
  int TriplesDone() const { return triples_; }
  int TripleTarget() const { return tripleTarget_; }
  // Restarts the triple count (a stage load).
  void ResetTriples() { triples_ = 0; }
  const std::map<int, KindGoal>& Kinds() const { return kinds_; }

 private:
  enum class Mode { None, Triples, PerKind };
  Mode mode_ = Mode::None;
  int triples_ = 0;
  int tripleTarget_ = 0;
  std::map<int, KindGoal> kinds_;
};

}  // namespace puzzle
