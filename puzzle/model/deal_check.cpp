/*
 * Looks for the first reason why a plan cannot be dealt in threes and returns it as a message,
 * empty when there is none. CheckDeal turns away a plan without tiles and then picks one checker
 * by the plan's goal. The checkers only read the plan and stop at the first problem, so the order
 * of their tests decides which message a plan with several problems gets.
 */
#include "puzzle/model/deal_check.h"

#include <map>
#include <set>

namespace puzzle {

namespace {

std::string CheckDesigned(const DealPlan& plan) {
  std::map<int, int> count;
  for (int kind : plan.designedKinds) {
    if (kind != kSpecialKind && (kind < 1 || kind > plan.kindCount))
      return "a designed tile has kind " + std::to_string(kind) + " (kinds are 1 to " +
             std::to_string(plan.kindCount) + " and 99)";
    ++count[kind];
  }
  // The map is sorted by kind, so the lowest kind with a bad count is the one reported.
  for (auto [kind, n] : count)
    if (n % 3 != 0)
      return "kind " + std::to_string(kind) + " has " + std::to_string(n) +
             " tiles, which never all clear";
  return {};
}

std::string CheckTripleCount(const DealPlan& plan) {
  if (plan.tiles % 3 != 0) return std::to_string(plan.tiles) + " tiles do not come in threes";
  if (plan.levelTileNumber < 1 || plan.levelTileNumber > plan.kindCount)
    return "LevelTileNumber " + std::to_string(plan.levelTileNumber) + " is not from 1 to " +
           std::to_string(plan.kindCount);
  return {};
}

// One pass over the goals checks each entry and tallies fixed goals, random goals and dealt tiles;
// the tests after it weigh those totals against the plan.
std::string CheckPerKind(const DealPlan& plan) {
  const int kinds = plan.kindCount;
  const int goals = static_cast<int>(plan.goals.size());
  if (goals == 0) return "TargetTileList is empty";
  if (plan.goalListsShort)
    return "CountList or CountCreateList has fewer entries than TargetTileList";
  int fixedGoals = 0, randomGoals = 0, dealt = 0;
  std::set<int> goalKinds;
  for (int i = 0; i < goals; ++i) {
    const auto& g = plan.goals[static_cast<std::size_t>(i)];
    if (!g.kind || !g.count || !g.create)
      return "goal " + std::to_string(i + 1) + " is not numbers";
    const int kind = *g.kind, create = *g.create;
    // Kind 0 skips the duplicate test, so several random goals may stand in one row.
    if (kind == 0) {
      ++randomGoals;
    } else if (kind != kSpecialKind && (kind < 1 || kind > kinds)) {
      return "goal kind " + std::to_string(kind) + " does not exist";
    } else if (!goalKinds.insert(kind).second) {
      return "goal kind " + std::to_string(kind) + " is listed twice";
    } else if (kind != kSpecialKind) {
      // The special kind lies outside 1 to kinds, so it uses up none of them and is not counted
      // here.
      ++fixedGoals;
    }
    // The sign needs its own test, as -3 % 3 is 0 too.
    if (create < 0 || create % 3 != 0)
      return "CountCreateList entry " + std::to_string(create) + " is not a multiple of 3";
    dealt += create;
  }
  // With 2 kinds and goals 1, 0, 0, two random goals compete for the one kind left.
  if (randomGoals > kinds - fixedGoals) return "too few kinds are left for the random goals";
  if (dealt > plan.tiles)
    return "the goals deal " + std::to_string(dealt) + " tiles and the stage has " +
           std::to_string(plan.tiles);
  // Not negative, since dealt was just held to at most tiles.
  const int rest = plan.tiles - dealt;
  if (rest % 3 != 0) return std::to_string(rest) + " tiles outside the goals do not come in threes";
  if (rest >= 3) {
    // Each goal, random or special included, takes one of the row's kinds; the remaining tiles
    // need at least one more.
    if (plan.levelTileNumber - goals < 1)
      return "LevelTileNumber " + std::to_string(plan.levelTileNumber) +
             " leaves no kind for the tiles outside the goals";
    if (kinds - fixedGoals - randomGoals < 1) return "no kind is left outside the goals";
  }
  return {};
}

}  // namespace

std::string CheckDeal(const DealPlan& plan) {
  if (plan.tiles <= 0) return "the stage has no tiles";
  switch (plan.goal) {
    case DealPlan::Goal::Designed:
      return CheckDesigned(plan);
    case DealPlan::Goal::TripleCount:
      return CheckTripleCount(plan);
    case DealPlan::Goal::PerKind:
      return CheckPerKind(plan);
    case DealPlan::Goal::Other:
      break;
  }
  return "task type " + plan.goalName + " deals no kinds";
}

}  // namespace puzzle
