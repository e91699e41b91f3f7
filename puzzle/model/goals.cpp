/*
 * Tracks progress toward a stage's goal: a factory fixes the mode, OnTriple counts each triple,
 * and Met compares the counts with the targets.
 */
#include "puzzle/model/goals.h"

#include <algorithm>

namespace puzzle {

Goals Goals::Triples(int tiles) {
  Goals g;
  g.mode_ = Mode::Triples;
  // The division drops a remainder: 20 tiles give a target of 6.
  g.tripleTarget_ = tiles / 3;
  return g;
}

Goals Goals::PerKind(const std::map<int, int>& targets) {
  Goals g;
  g.mode_ = Mode::PerKind;
  for (auto [kind, target] : targets) g.kinds_[kind] = KindGoal{target, 0};
  return g;
}

Goals::Progress Goals::OnTriple(int kind) {
  Progress p;
  if (mode_ == Mode::Triples) {
    ++triples_;
    p.advanced = true;
  } else if (auto it = kinds_.find(kind); it != kinds_.end() && !it->second.Finished()) {
    // Steps of three can pass the target: a target of 4 ends at 6.
    it->second.collected += 3;
    p.advanced = true;
    p.finished = it->second.Finished();
  }
  return p;
}

bool Goals::Met() const {
  switch (mode_) {
    case Mode::Triples:
      return triples_ >= tripleTarget_;
    case Mode::PerKind:
      return std::all_of(kinds_.begin(), kinds_.end(),
                         [](const auto& e) { return e.second.Finished(); });
    case Mode::None:
      break;
  }
  return false;
}

}  // namespace puzzle
