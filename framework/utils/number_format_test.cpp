/*
 * Pins down the text that two number formatters return, using exact string comparisons. MegaString
 * reads static settings left by the last Setup call, so the fixture restores them after each of
 * its tests and the tests can run in any order. The KM cases need no fixture because they pass
 * through no settings.
 */
#include <gtest/gtest.h>

#include "framework/utils/double_extension.h"
#include "framework/utils/km_helper.h"

namespace {

class DoubleExtensionTest : public ::testing::Test {
 protected:
  // Back to the settings a fresh run starts with.
  void TearDown() override { DoubleExtension::Setup(std::nullopt, 1, 1, 1, 1); }
};

TEST_F(DoubleExtensionTest, DefaultSettings) {
  // Each digit is a step here: 12345 is 1.2345 x 10^4, cut to one decimal, with the step number 4
  // in brackets.
  EXPECT_EQ("1.2 [4]", DoubleExtension::MegaString(12345));
  EXPECT_EQ("7.8", DoubleExtension::MegaString(7.89));
  EXPECT_EQ("0", DoubleExtension::MegaString(0));
  EXPECT_EQ("-7.8", DoubleExtension::MegaString(-7.89));
}

TEST_F(DoubleExtensionTest, StepsOfThreeDigits) {
  DoubleExtension::Setup(std::nullopt, 3, 2, 1, 1);
  // Scaling starts at the second step of three digits, 10^6, so smaller values are only grouped,
  // and a zero decimal is dropped.
  EXPECT_EQ("-1,234.5", DoubleExtension::MegaString(-1234.56));
  EXPECT_EQ("1.2 [2]", DoubleExtension::MegaString(1234567));
  EXPECT_EQ("999,999.9", DoubleExtension::MegaString(999999.99));
  EXPECT_EQ("100,000", DoubleExtension::MegaString(100000));
  EXPECT_EQ("12", DoubleExtension::MegaString(12));
}

TEST_F(DoubleExtensionTest, StepCodesAndGrouping) {
  DoubleExtension::Setup(std::vector<std::string>{"K", "M"}, 3, 1, 2, 0);
  EXPECT_EQ("1.23K", DoubleExtension::MegaString(1234));
  EXPECT_EQ("12.34M", DoubleExtension::MegaString(12345678));
  // Step 3 has no entry in the two-code list, so the bracketed number appears instead.
  EXPECT_EQ("1.23 [3]", DoubleExtension::MegaString(1.2345e9));  // beyond the codes
  EXPECT_EQ("999", DoubleExtension::MegaString(999.99));         // no decimals below the steps
}

TEST_F(DoubleExtensionTest, ScaledValuesAreGroupedToo) {
  DoubleExtension::Setup(std::vector<std::string>{"M"}, 6, 1, 2, 0);
  // 1234567890 / 10^6 is 1234.56789, cut to two decimals.
  EXPECT_EQ("1,234.56M", DoubleExtension::MegaString(1234567890));
  EXPECT_EQ("-123,456", DoubleExtension::MegaString(-123456.7));
}

TEST_F(DoubleExtensionTest, SetupClampsItsArguments) {
  DoubleExtension::Setup(std::nullopt, 0, 0, -2, -2);
  // Steps of one digit from step 1; no decimals anywhere.
  EXPECT_EQ("5", DoubleExtension::MegaString(5.9));
  EXPECT_EQ("4 [1]", DoubleExtension::MegaString(45));
}

TEST(KMHelperTest, Abbreviations) {
  struct Case {
    int target;
    const char* text;
  };
  // Halves round up in decimal terms (1005 gives 1.01k), and the unit is picked before rounding,
  // so 999999 stays in k.
  const Case cases[] = {
      {0, "0"},
      {999, "999"},
      {-5000, "-5000"},
      {1000, "1k"},
      {1500, "1.5k"},
      {1234, "1.23k"},
      {1235, "1.24k"},
      {1005, "1.01k"},
      {999999, "1000k"},
      {1000000, "1m"},
      {2000000, "2m"},
      {1250000, "1.25m"},
      {2147483647, "2147.48m"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.text, KMHelper::KM(c.target)) << c.target;
}

}  // namespace
