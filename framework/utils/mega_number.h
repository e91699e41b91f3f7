#pragma once
// A very large non-negative number: a mantissa in [1, 1000) times 1000^step.
// value holds the mantissa times 10^9, so 1,500,000,000 is a mantissa of 1.5.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class MegaNumber {
 public:
  static constexpr uint64_t pow1000[7] = {1ull,
                                          1000ull,
                                          1000000ull,
                                          1000000000ull,
                                          1000000000000ull,
                                          1000000000000000ull,
                                          1000000000000000000ull};
  static constexpr uint16_t precision = 3;

  uint64_t value = 0;
  uint16_t step = 0;

  MegaNumber() = default;
  // value is capped at 999.999 and its sign dropped; not normalised.
  MegaNumber(float value, uint16_t step);
  // The text form "<value>_<step>"; throws std::invalid_argument when malformed.
  explicit MegaNumber(std::string_view text);
  static MegaNumber Parse(std::string_view text);
  static MegaNumber zero() { return MegaNumber(); }

  // Brings the number into normal form (value in [10^9, 10^12), or zero).
  void Fixed();
  void Add(const MegaNumber& other);
  // Never goes below zero.
  void subtract(const MegaNumber& other);
  // Multiplier and divisor must not be negative (the divisor not zero, the
  // multiplier finite); std::domain_error otherwise.
  void multiply(double v);
  void divide(double v);

  // The mantissa with three truncated decimals, without the step.
  float floatValue() const;
  int currentStep() const { return step; }
  std::string ToString() const;

  friend MegaNumber operator+(MegaNumber a, const MegaNumber& b) {
    a.Add(b);
    return a;
  }
  friend MegaNumber operator-(MegaNumber a, const MegaNumber& b) {
    a.subtract(b);
    return a;
  }
  friend MegaNumber operator*(MegaNumber a, float d) {
    a.multiply(d);
    return a;
  }
  friend MegaNumber operator*(float d, MegaNumber a) {
    a.multiply(d);
    return a;
  }
  friend MegaNumber operator/(MegaNumber a, float d) {
    a.divide(d);
    return a;
  }

  friend bool operator<(const MegaNumber& a, const MegaNumber& b) {
    return a.step < b.step || (a.step == b.step && a.value < b.value);
  }
  friend bool operator>(const MegaNumber& a, const MegaNumber& b) { return b < a; }
  friend bool operator==(const MegaNumber& a, const MegaNumber& b) { return !(a < b) && !(b < a); }
  friend bool operator!=(const MegaNumber& a, const MegaNumber& b) { return !(a == b); }
  friend bool operator<=(const MegaNumber& a, const MegaNumber& b) { return a < b || a == b; }
  friend bool operator>=(const MegaNumber& a, const MegaNumber& b) { return a > b || a == b; }
};

template <>
struct std::hash<MegaNumber> {
  size_t operator()(const MegaNumber& n) const noexcept {
    return std::hash<uint64_t>{}(n.value) ^ (std::hash<uint16_t>{}(n.step) * 0x9E3779B97F4A7C15ull);
  }
};
