/*
 * Lets a test read single pixels of a bitmap and compare them with an expected colour. Each read
 * goes through one bounds-checked lookup, and one comparison with a tolerance per channel serves
 * both the area count and the single-pixel assertion.
 */
#pragma once
// Reading pixels of a picture in tests: RGBA, top row first.
#include <cstdlib>
#include <ostream>

#include <gtest/gtest.h>

#include "host/image/image.h"

namespace tests {

struct Rgb {
  int r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Rgb& c) {
  return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

inline Rgb At(const host::image::Bitmap& bitmap, int x, int y) {
  // A point outside gives -1 in each channel, which no stored byte can be, so a failure message
  // shows that the point missed the picture.
  if (x < 0 || y < 0 || x >= bitmap.width || y >= bitmap.height) return {-1, -1, -1};
  // Rows follow each other without padding: at width 720, pixel (1, 2) starts at byte (2 * 720 +
  // 1) * 4 = 5764.
  const auto* p = &bitmap.rgba[(static_cast<std::size_t>(y) * bitmap.width + x) * 4];
  return {p[0], p[1], p[2]};
}

inline bool Near(Rgb a, Rgb b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

// Pixels within [x0, x1) x [y0, y1) near a colour.
inline int CountNear(const host::image::Bitmap& bitmap, int x0, int y0, int x1, int y1, Rgb c,
                     int tolerance) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) n += Near(At(bitmap, x, y), c, tolerance);
  return n;
}

inline ::testing::AssertionResult PixelNear(const host::image::Bitmap& bitmap, int x, int y,
                                            Rgb expected, int tolerance) {
  Rgb got = At(bitmap, x, y);
  if (Near(got, expected, tolerance)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << got
                                       << ", expected " << expected << " within " << tolerance;
}

}  // namespace tests

#define EXPECT_PIXEL(bitmap, x, y, expected, tolerance) \
  EXPECT_TRUE(::tests::PixelNear(bitmap, x, y, expected, tolerance))
