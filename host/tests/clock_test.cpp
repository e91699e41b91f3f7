#include "host/clock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace host {
namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

TEST(WallClockTest, AdvanceMovesAFixedClock) {
  WallClock clock;
  clock.SetFixed(1'000'000);
  clock.Advance(3600);
  clock.Advance(-600);
  EXPECT_EQ(clock.Now(), 1'003'000);
}

// Huge steps stop at a far bound instead of overflowing, and a step back
// from the bound moves the clock again.
TEST(WallClockTest, HugeStepsStopAtABoundInsteadOfOverflowing) {
  WallClock clock;
  clock.SetFixed(1'000'000);
  clock.Advance(kMax);
  clock.Advance(1);
  const std::int64_t far = clock.Now();
  EXPECT_GT(far, std::int64_t{1} << 50);
  clock.Advance(kMax);
  EXPECT_EQ(clock.Now(), far);
  clock.Advance(-10);
  EXPECT_EQ(clock.Now(), far - 10);

  clock.Advance(kMin);
  clock.Advance(kMin);
  EXPECT_LT(clock.Now(), -(std::int64_t{1} << 50));
}

}  // namespace
}  // namespace host
