#pragma once
// Formats a double as a scaled number with thousands separators and a step
// suffix: with steps of 3 digits, 1234567 is "1.2" plus the suffix of step 2.
#include <optional>
#include <string>
#include <vector>

class DoubleExtension {
 public:
  // stepCodes[s - 1] is the suffix of step s; steps without a code get " [s]".
  static void Setup(std::optional<std::vector<std::string>> stepCodes, int stepDigits,
                    int startStep, int decimalDigits, int lowStepDecimalDigits);
  // Decimals beyond the configured count are cut, not rounded.
  static std::string MegaString(double input);

 private:
  static std::vector<std::string> sStepCodes;
  static int sStepCodesCount;
  static int sDecimalDigits;
  static int sLowStepDecimalDigits;
  static int sStepDigits;
  static int sStartStep;
};
