/*
 * Checks the noise by its properties and not by stored values: its range, mean, repetition and
 * smoothness. The points include negative coordinates, where flooring and wrapping are easiest to
 * get wrong.
 */
#include "host/render/perlin_noise.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace host {
namespace {

TEST(PerlinNoise, HalfOnTheLatticeAndWithinZeroToOneBetween) {
  for (float x : {-300.0f, -2.0f, 0.0f, 1.0f, 7.0f, 255.0f, 256.0f, 1000.0f})
    for (float y : {-1.0f, 0.0f, 3.0f, 512.0f}) EXPECT_FLOAT_EQ(PerlinNoise(x, y), 0.5f);

  float lo = 1, hi = 0;
  double sum = 0;
  int n = 0;
  // The uneven steps spread the samples over many positions inside the cells instead of repeating
  // a few.
  for (float x = -20; x < 20; x += 0.173f)
    for (float y = -20; y < 20; y += 0.191f) {
      float v = PerlinNoise(x, y);
      ASSERT_GE(v, 0.0f);
      ASSERT_LE(v, 1.0f);
      lo = std::min(lo, v);
      hi = std::max(hi, v);
      sum += v;
      ++n;
    }
  EXPECT_LT(lo, 0.2f);  // it really varies
  EXPECT_GT(hi, 0.8f);
  EXPECT_NEAR(sum / n, 0.5, 0.03);
}

TEST(PerlinNoise, DeterministicSmoothAndRepeatingEvery256) {
  EXPECT_EQ(PerlinNoise(0.37f, 4.21f), PerlinNoise(0.37f, 4.21f));
  EXPECT_NE(PerlinNoise(0.37f, 4.21f), PerlinNoise(4.21f, 0.37f));
  // The tolerance allows for the fraction being stored less precisely in larger floats.
  EXPECT_NEAR(PerlinNoise(3.25f, 0.5f), PerlinNoise(3.25f + 256, 0.5f), 1e-4f);
  EXPECT_NEAR(PerlinNoise(-3.25f, 0.5f), PerlinNoise(-3.25f + 256, 0.5f), 1e-4f);
  float worst = 0;
  for (float x = -5; x < 5; x += 0.01f) {
    worst = std::max(worst, std::fabs(PerlinNoise(x + 0.001f, 0.3f) - PerlinNoise(x, 0.3f)));
    worst = std::max(worst, std::fabs(PerlinNoise(0.7f, x + 0.001f) - PerlinNoise(0.7f, x)));
  }
  // A change of 0.005 over a step of 0.001 limits the slope to about 5 per unit, so a jump at a
  // cell border would fail.
  EXPECT_LT(worst, 0.005f);
  // Along the line y = 0 used for time-driven gravity the noise still moves.
  float lo = 1, hi = 0;
  for (float x = 0; x < 20; x += 0.05f) {
    lo = std::min(lo, PerlinNoise(x, 0));
    hi = std::max(hi, PerlinNoise(x, 0));
  }
  EXPECT_GT(hi - lo, 0.3f);
}

}  // namespace
}  // namespace host
