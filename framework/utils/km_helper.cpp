#include "framework/utils/km_helper.h"

#include <cstdint>

namespace {

// hundredths as "0.##": at most two decimals, trailing zeros dropped.
std::string Hundredths(int64_t hundredths) {
  std::string text = std::to_string(hundredths / 100);
  int64_t fraction = hundredths % 100;
  if (fraction == 0) return text;
  if (fraction % 10 == 0) return text + "." + std::to_string(fraction / 10);
  return text + (fraction < 10 ? ".0" : ".") + std::to_string(fraction);
}

}  // namespace

std::string KMHelper::KM(int target) {
  // Rounded half away from zero on the exact decimal value; targets here are
  // at least 1000, so the arithmetic stays positive.
  const int64_t t = target;
  if (t > 999999) return Hundredths((t + 5000) / 10000) + "m";
  if (t < 1000) return std::to_string(t);
  return Hundredths((t + 5) / 10) + "k";
}
