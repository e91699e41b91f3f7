#pragma once
// Dealing kinds to a stage's tiles so they come out in threes. Random
// draws come from the caller's source (uniform in [a, b)), so a seeded
// source replays a deal; the order of the draws is part of the contract.
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace puzzle {

using RandomRange = std::function<int(int a, int b)>;

// In place: each position i in turn swaps with j drawn from 0 .. n-2.
template <class T>
std::vector<T>& Shuffle(std::vector<T>& list, const RandomRange& random) {
  const int n = static_cast<int>(list.size());
  if (n < 2) return list;
  for (int i = 0; i < n; ++i) {
    const int j = random(0, n - 1);
    if (j != i) std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
  }
  return list;
}

class Dealer {
 public:
  // kindCount: the kinds there are, 1 to kindCount.
  Dealer(RandomRange random, int kindCount) : random_(std::move(random)), kindCount_(kindCount) {}

  // A triple-count goal: tile i gets kinds[c], c moving on after every
  // third tile and back to 0 when it reaches kindsUsed.
  static std::vector<int> Triples(std::size_t tiles, const std::vector<int>& kinds, int kindsUsed);

  // The goals' kinds, goal by goal: a target of 0 becomes a kind drawn from
  // those not yet listed (the fixed kinds first, then the 0s in order).
  std::vector<int> GoalKinds(const std::vector<int>& targets) const;
  // count kinds outside used, in random order.
  std::vector<int> OtherKinds(const std::vector<int>& used, int count) const;

  // A per-kind goal: the first tiles get each goal's kind as often as it
  // deals; the rest go in threes of kinds drawn (with repetition) from
  // otherKinds kinds outside the goals. 0 leaves a tile's kind as it is
  // (the one or two a stage's count leaves over).
  std::vector<int> Goals(std::size_t tiles, const std::vector<int>& goalKinds,
                         const std::vector<int>& dealt, int otherKinds) const;

 private:
  int Draw(int n) const { return random_(0, n); }
  RandomRange random_;
  int kindCount_ = 0;
};

}  // namespace puzzle
