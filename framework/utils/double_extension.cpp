/*
 * Turns a double into text by dividing it by a power of ten chosen from its size, cutting surplus
 * decimals, grouping the integer digits and adding the step's suffix. Setup replaces the static
 * settings that MegaString reads; until then their initial values apply.
 */
#include "framework/utils/double_extension.h"

#include <algorithm>
#include <charconv>
#include <cmath>

std::vector<std::string> DoubleExtension::sStepCodes;
int DoubleExtension::sStepCodesCount = 0;
int DoubleExtension::sDecimalDigits = 1;
int DoubleExtension::sLowStepDecimalDigits = 1;
int DoubleExtension::sStepDigits = 1;
int DoubleExtension::sStartStep = 1;

void DoubleExtension::Setup(std::optional<std::vector<std::string>> stepCodes, int stepDigits,
                            int startStep, int decimalDigits, int lowStepDecimalDigits) {
  sStepCodes = stepCodes.value_or(std::vector<std::string>{});
  sStepCodesCount = static_cast<int>(sStepCodes.size());
  sDecimalDigits = std::max(0, decimalDigits);
  sLowStepDecimalDigits = std::max(0, lowStepDecimalDigits);
  sStepDigits = std::max(1, stepDigits);
  sStartStep = std::max(1, startStep);
}

std::string DoubleExtension::MegaString(double input) {
  if (std::isnan(input)) return "NaN";
  if (std::isinf(input)) return input < 0 ? "-Infinity" : "Infinity";

  const double a = std::abs(input);
  // Zero has no step (its logarithm is minus infinity) and counts as low.
  const double stepExact = a > 0 ? std::floor(std::log10(a) / sStepDigits) : -1;
  double x = a;
  int digits = sLowStepDecimalDigits;
  std::string suffix;
  if (stepExact >= sStartStep) {
    const int s = static_cast<int>(stepExact);
    x = a / std::pow(10.0, static_cast<double>(sStepDigits) * s);
    digits = sDecimalDigits;
    // Setup keeps sStartStep at 1 or more, so s - 1 is never negative here.
    suffix = s <= sStepCodesCount ? sStepCodes[s - 1] : " [" + std::to_string(s) + "]";
  }
  const double scale = std::pow(10.0, digits);
  x = std::floor(x * scale) / scale;

  char buffer[400];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed);
  std::string text = error == std::errc() ? std::string(buffer, end) : std::to_string(x);

  size_t point = text.find('.');
  // Commas go in from right to left, so earlier positions stay valid: "1234567" gets one at 4,
  // then at 1. The position is signed because short numbers start below zero, and the minus sign
  // is added last so it is not counted as a digit.
  long position = static_cast<long>(point == std::string::npos ? text.size() : point) - 3;
  for (; position > 0; position -= 3) text.insert(static_cast<size_t>(position), ",");
  if (input < 0) text.insert(0, "-");
  return text + suffix;
}
