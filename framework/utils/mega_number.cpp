/*
 * Arithmetic on a 64-bit value paired with a power-of-1000 step. The operations work on the raw
 * value and, unless subtract returns early, end in Fixed, which shifts by whole thousands back
 * into the normal range. Comparison looks at the step first, so Add and subtract need normalised
 * operands to find the larger one.
 */
#include "framework/utils/mega_number.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "framework/utils/text_parse.h"

namespace {

uint64_t TruncateToUInt64(double v) {
  // The negated test also catches NaN. Both bounds come before the cast because converting an
  // out-of-range double to an integer is undefined.
  if (!(v > 0)) return 0;
  if (v >= 18446744073709551615.0) return UINT64_MAX;
  return static_cast<uint64_t>(v);
}

}  // namespace

MegaNumber::MegaNumber(float v, uint16_t s) : step(s) {
  // The product is formed in single precision, as the stored form expects.
  float scaled = std::min(std::abs(v), 999.999f) * 1000000000.0f;
  value = TruncateToUInt64(scaled);
}

MegaNumber::MegaNumber(std::string_view text) {
  auto parts = utils_text::Split(text, '_');
  if (parts.size() < 2) throw std::invalid_argument("no \"_\" in \"" + std::string(text) + "\"");
  uint64_t v = utils_text::ParseUInt64(parts[0]);
  uint16_t s = utils_text::ParseUInt16(parts[1]);
  value = v;
  step = s;
}

MegaNumber MegaNumber::Parse(std::string_view text) {
  return MegaNumber(text);
}

void MegaNumber::Fixed() {
  if (value == 0) {
    step = 0;
    return;
  }
  // pow1000 ends at index 6, so for 10^18 and above the loop below would read past the table.
  if (value >= pow1000[6]) return;
  int k = 0;
  while (value >= pow1000[k + 1]) ++k;
  if (k == precision) return;
  // 1,001,000,000,000 has k = 4: it is divided by 1000 and the step rises by one. 500,000,000 has
  // k = 2 and borrows one step, or becomes zero when the step is already 0.
  if (k > precision) {
    step += k - precision;
    value /= pow1000[k - precision];
  } else if (step < precision - k) {
    value = 0;
    step = 0;
  } else {
    step -= precision - k;
    value *= pow1000[precision - k];
  }
}

void MegaNumber::Add(const MegaNumber& other) {
  const bool thisIsSmaller = *this < other;
  const MegaNumber big = thisIsSmaller ? other : *this;
  const MegaNumber small = thisIsSmaller ? *this : other;
  const int d = big.step - small.step;
  step = big.step;
  // The smaller value shrinks by 1000 for each step between the two. From 7 steps on the table has
  // no entry, and the quotient would be 0 for any 64-bit value.
  value = big.value + (d < 7 ? small.value / pow1000[d] : 0);
  Fixed();
}

void MegaNumber::subtract(const MegaNumber& other) {
  if (other < *this) {
    const int d = step - other.step;
    if (d >= 7) return;
    const uint64_t taken = other.value / pow1000[d];
    value = taken < value ? value - taken : 0;
  } else {
    value = 0;
  }
  Fixed();
}

void MegaNumber::multiply(double v) {
  if (!(v >= 0) || !std::isfinite(v))
    throw std::domain_error("MegaNumber multiplied by a negative or non-finite number");
  // Moving thousands into the step keeps the product in 64 bits: a normal value is below 10^12,
  // and the remaining factor is at most 1000. For 2500 the step rises by one and 2.5 is left.
  while (v > 1000) {
    ++step;
    v /= 1000;
  }
  value = TruncateToUInt64(v * static_cast<double>(value));
  Fixed();
}

void MegaNumber::divide(double v) {
  if (!(v > 0)) throw std::domain_error("MegaNumber divided by zero or a negative number");
  value = TruncateToUInt64(static_cast<double>(value) / v);
  Fixed();
}

float MegaNumber::floatValue() const {
  return static_cast<float>(value / 1000000000ull) +
         static_cast<float>((value % 1000000000ull) / 1000000ull) / 1000.0f;
}

std::string MegaNumber::ToString() const {
  return std::to_string(value) + "_" + std::to_string(step);
}
