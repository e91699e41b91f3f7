#pragma once
// A colour of four 8-bit channels, the pixel of render targets and textures.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "host/math.h"

namespace host {

struct Color32 {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;

  // Each channel clamped to [0, 1] and rounded to the nearest of 0 to 255.
  static Color32 From(Color c) {
    auto q = [](float v) {
      return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return {q(c.r), q(c.g), q(c.b), q(c.a)};
  }
  Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
  bool operator==(const Color32&) const = default;
};

}  // namespace host
