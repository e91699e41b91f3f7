#pragma once
// The checks a stage passes before it is dealt: its kinds must come out in
// threes, so that every tile can leave the board.
#include <optional>
#include <string>
#include <vector>

namespace puzzle {

// The kind drawn with its own face; a goal may name it.
constexpr int kSpecialKind = 99;

struct DealPlan {
  enum class Goal { Designed, TripleCount, PerKind, Other };
  // One goal of a per-kind row (none: the entry is not a number).
  struct GoalEntry {
    std::optional<int> kind;  // 0: a kind drawn at random
    std::optional<int> count;
    std::optional<int> create;  // tiles dealt of the kind
  };

  Goal goal = Goal::Other;
  std::string goalName;            // Other: the task type, for the message
  int tiles = 0;                   // tiles the stage makes
  int kindCount = 0;               // kinds there are (1 to kindCount)
  int levelTileNumber = 0;         // kinds the row deals
  std::vector<int> designedKinds;  // Designed: the file's kind of every tile
  std::vector<GoalEntry> goals;    // PerKind, in the row's order
  bool goalListsShort = false;     // PerKind: fewer counts or creates than goals
};

// What keeps the plan from coming out in threes ("" when nothing does).
std::string CheckDeal(const DealPlan& plan);

}  // namespace puzzle
