/*
 * Computes noise by hashing the four corners of the lattice cell around a point, taking a gradient
 * value at each corner and blending the four with faded weights. Cell and Hash both wrap at 256,
 * so the pattern repeats every 256 units along each axis. There is no mutable state.
 */
#include "host/render/perlin_noise.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace host {
namespace {

constexpr std::array<int, 256> kPermutation = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103,
    30,  69,  142, 8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,
    197, 62,  94,  252, 219, 203, 117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174,
    20,  125, 136, 171, 168, 68,  175, 74,  165, 71,  134, 139, 48,  27,  166, 77,  146, 158, 231,
    83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,  55,  46,  245, 40,  244, 102, 143,
    54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,  18,  169, 200, 196,
    135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250, 124,
    123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,
    182, 189, 28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101,
    155, 167, 43,  172, 9,   129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185,
    112, 104, 218, 246, 97,  228, 251, 34,  242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,
    51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,  181, 199, 106, 157, 184, 84,  204, 176,
    115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114, 67,  29,  24,  72,  243,
    141, 128, 195, 78,  66,  215, 61,  156, 180};

// Runs at compile time, so a repeated or out-of-range value stops the build. The range test must
// precede the use of v as an index.
constexpr bool IsPermutation(const std::array<int, 256>& p) {
  std::array<bool, 256> seen{};
  for (int v : p) {
    if (v < 0 || v > 255 || seen[v]) return false;
    seen[v] = true;
  }
  return true;
}
static_assert(IsPermutation(kPermutation));

// The mask lets callers pass sums beyond 255, such as Hash(xi) + yi + 1.
int Hash(int i) {
  return kPermutation[static_cast<unsigned>(i) & 255u];
}

// Maps 0 to 0, 0.5 to 0.5 and 1 to 1, with zero slope at both ends, so neighbouring cells join
// without a visible crease.
float Fade(float t) {
  return t * t * t * (t * (t * 6 - 15) + 10);
}

float Lerp(float a, float b, float t) {
  return a + (b - a) * t;
}

// The dot product of (x, y) with one of eight directions: the four diagonals
// and the four axes.
float Gradient(int hash, float x, float y) {
  switch (hash & 7) {
    case 0:
      return x + y;
    case 1:
      return -x + y;
    case 2:
      return x - y;
    case 3:
      return -x - y;
    case 4:
      return x;
    case 5:
      return -x;
    case 6:
      return y;
    default:
      return -y;
  }
}

// The lattice cell modulo 256, also for negative and very large coordinates.
int Cell(float floored) {
  double c = static_cast<double>(floored);
  return static_cast<int>(c - 256.0 * std::floor(c / 256.0)) & 255;
}

}  // namespace

float PerlinNoise(float x, float y) {
  float fx = std::floor(x), fy = std::floor(y);
  int xi = Cell(fx), yi = Cell(fy);
  // From here x and y are offsets within the cell, from 0 up to 1.
  x -= fx;
  y -= fy;
  float u = Fade(x), v = Fade(y);
  int a = Hash(xi) + yi, b = Hash(xi + 1) + yi;
  // Each corner's gradient takes the offset from that corner, hence x - 1 and y - 1. At a lattice
  // point the near corner's offset is (0, 0) and the other weights are 0, so n is 0 and the result
  // 0.5.
  float n = Lerp(
      Lerp(Gradient(Hash(Hash(a)), x, y), Gradient(Hash(Hash(b)), x - 1, y), u),
      Lerp(Gradient(Hash(Hash(a + 1)), x, y - 1), Gradient(Hash(Hash(b + 1)), x - 1, y - 1), u), v);
  return std::clamp((n + 1) * 0.5f, 0.0f, 1.0f);
}

}  // namespace host
