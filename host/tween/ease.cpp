/*
 * Turns a time fraction into an eased fraction with one closed formula per curve, and converts
 * curves to and from their text names. EaseValue settles both ends before it picks a formula, so
 * the formulas need not hit 0 and 1 exactly. The name functions share a table in enumerator order,
 * where an index and an enum value are interchangeable.
 */
#include "host/tween/ease.h"

#include <array>
#include <cmath>
#include <numbers>

namespace host::tween {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas of equal steepness n, each shifted and lifted so that neighbours meet at 1. At t
// = 2/d the second gives 7.5625 * (0.5/2.75)^2 + 0.75 = 1, and the third starts from 1 as well.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// The order must match the enumerators of Ease, because ParseEase and EaseName cast between index
// and value. A new curve needs its name at the same position here.
constexpr std::array<std::string_view, 31> kNames = {
    "Linear",    "InSine",     "OutSine",    "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic", "InQuart",   "OutQuart",  "InOutQuart", "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",     "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InBack",     "OutBack",    "InOutBack", "InElastic", "OutElastic", "InOutElastic",
    "InBounce",  "OutBounce",  "InOutBounce"};

float P2(float x) {
  return x * x;
}
float P3(float x) {
  return x * x * x;
}
float P4(float x) {
  return P2(x) * P2(x);
}
float P5(float x) {
  return P4(x) * x;
}

}  // namespace

float EaseValue(Ease ease, float t) {
  // Some formulas miss the ends: InExpo would give 2^-10, about 0.001, at 0. Returning early also
  // holds any t outside the range at the nearer end.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
      // Both halves meet at 0.5 and mirror each other: t = 0.25 gives 0.125, t = 0.75 gives 0.875.
      return t < 0.5f ? 2 * t * t : 1 - P2(-2 * t + 2) / 2;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1 - P3(1 - t);
    case Ease::InOutCubic:
      return t < 0.5f ? 4 * t * t * t : 1 - P3(-2 * t + 2) / 2;
    case Ease::InQuart:
      return t * t * t * t;
    case Ease::OutQuart:
      return 1 - P4(1 - t);
    case Ease::InOutQuart:
      return t < 0.5f ? 8 * P4(t) : 1 - P4(-2 * t + 2) / 2;
    case Ease::InQuint:
      return P5(t);
    case Ease::OutQuint:
      return 1 - P5(1 - t);
    case Ease::InOutQuint:
      return t < 0.5f ? 16 * P5(t) : 1 - P5(-2 * t + 2) / 2;
    case Ease::InExpo:
      return std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo:
      return 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    case Ease::InCirc:
      return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
      return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                      : (std::sqrt(1 - P2(-2 * t + 2)) + 1) / 2;
    case Ease::InBack:
      return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
      float u = t - 1;
      return 1 + (kBack + 1) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack:
      // The first half dips below 0 (about -0.1 at t = 0.25), the second rises above 1 by the same
      // amount.
      return t < 0.5f ? (4 * t * t * ((kBackInOut + 1) * 2 * t - kBackInOut)) / 2
                      : (P2(2 * t - 2) * ((kBackInOut + 1) * (t * 2 - 2) + kBackInOut) + 2) / 2;
    case Ease::InElastic:
      return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * kPi / 3));
    case Ease::OutElastic:
      return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
    case Ease::InOutElastic: {
      constexpr float c = 2 * kPi / 4.5f;
      return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c)) / 2
                      : (std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c)) / 2 + 1;
    }
    case Ease::InBounce:
      return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
  }
  // Reached by a value that is no enumerator; it acts as Linear, the name EaseName reports for it.
  return t;
}

std::optional<Ease> ParseEase(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<Ease>(i);
  return std::nullopt;
}

std::string_view EaseName(Ease ease) {
  // A negative value becomes a huge index, so the one bound check covers both sides.
  auto i = static_cast<std::size_t>(ease);
  return i < kNames.size() ? kNames[i] : "Linear";
}

}  // namespace host::tween
