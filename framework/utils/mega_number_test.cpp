/*
 * Checks MegaNumber mostly against exact stored integers. Raw sets the fields directly and so can
 * build numbers outside the normal form, while Normal goes through the float constructor and Fixed
 * and may carry single-precision rounding.
 */
#include "framework/utils/mega_number.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <unordered_set>

namespace {

MegaNumber Raw(uint64_t value, uint16_t step) {
  MegaNumber n;
  n.value = value;
  n.step = step;
  return n;
}

MegaNumber Normal(float mantissa, uint16_t step) {
  MegaNumber n(mantissa, step);
  n.Fixed();
  return n;
}

TEST(MegaNumberTest, ConstructionCapsAndKeepsSingleFloatPrecision) {
  MegaNumber n(1.5f, 2);
  EXPECT_EQ(1500000000u, n.value);
  EXPECT_EQ(2, n.step);
  EXPECT_FLOAT_EQ(1.5f, n.floatValue());

  EXPECT_EQ(1500000000u, MegaNumber(-1.5f, 0).value);  // sign dropped
  // 5000 is over the cap, so the value of 999.999f is stored. The expectation repeats the float
  // product because the rounded result need not equal the decimal one.
  EXPECT_EQ(static_cast<uint64_t>(999.999f * 1000000000.0f), MegaNumber(5000, 0).value);
  // 999 x 10^9 is not a float; the stored value is the float's.
  EXPECT_EQ(static_cast<uint64_t>(999.0f * 1000000000.0f), MegaNumber(999, 0).value);
  EXPECT_NE(999000000000u, MegaNumber(999, 0).value);
}

TEST(MegaNumberTest, FixedNormalises) {
  MegaNumber half(0.5f, 0);
  half.Fixed();
  // Half a unit at step 0 has no lower step to borrow from and becomes zero; at step 1, below, the
  // same half turns into 500 at step 0.
  EXPECT_EQ(MegaNumber::zero(), half);
  EXPECT_EQ(0, half.step);

  MegaNumber halfUp(0.5f, 1);
  halfUp.Fixed();
  EXPECT_EQ(500000000000u, halfUp.value);
  EXPECT_EQ(0, halfUp.step);

  MegaNumber big = Raw(1001000000000u, 0);
  big.Fixed();
  EXPECT_EQ(1001000000u, big.value);
  EXPECT_EQ(1, big.step);

  MegaNumber tiny = Raw(5, 5);  // 5 x 10^-9 of 1000^5
  tiny.Fixed();
  // Going from 5 to 5 x 10^9 takes three factors of 1000, which use up three of the five steps.
  EXPECT_EQ(5000000000u, tiny.value);
  EXPECT_EQ(2, tiny.step);

  MegaNumber zeroAtStep = Raw(0, 9);
  zeroAtStep.Fixed();
  EXPECT_EQ(0, zeroAtStep.step);

  MegaNumber huge = Raw(2000000000000000000u, 4);  // 10^18 and above stay as they are
  huge.Fixed();
  EXPECT_EQ(2000000000000000000u, huge.value);
  EXPECT_EQ(4, huge.step);
}

TEST(MegaNumberTest, AddAcrossSteps) {
  MegaNumber sum = Raw(999000000000u, 0) + Raw(2000000000u, 0);
  EXPECT_EQ(1001000000u, sum.value);
  EXPECT_EQ(1, sum.step);

  // Five steps down, 10^9 is divided by 10^15, which is 0 in integers.
  EXPECT_EQ(Normal(1, 5), Normal(1, 5) + Normal(1, 0));  // too small to show
  EXPECT_EQ(Normal(1, 9), Normal(1, 0) + Normal(1, 9));  // order of operands does not matter

  // 500 at step 1 is 5 x 10^11 / 1000 = 5 x 10^8 at step 2, and 1.5 x 10^9 is added to that.
  MegaNumber mixed = Normal(1.5f, 2) + Raw(500000000000u, 1);  // 1.5M + 0.5M
  EXPECT_EQ(2000000000u, mixed.value);
  EXPECT_EQ(2, mixed.step);
}

TEST(MegaNumberTest, SubtractNeverGoesNegative) {
  EXPECT_EQ(MegaNumber::zero(), Normal(2, 1) - Normal(3, 1));
  EXPECT_EQ(MegaNumber::zero(), Normal(3, 1) - Normal(3, 1));

  // 10^9 - 10^6 = 999,000,000 is below the normal range, so Fixed borrows a step and the result
  // reads 999 at step 1.
  MegaNumber diff = Normal(1, 2) - Normal(1, 1);  // 1M - 1k
  EXPECT_EQ(999000000000u, diff.value);
  EXPECT_EQ(1, diff.step);

  // Seven steps apart: unchanged and not normalised.
  MegaNumber far = Raw(5, 8);
  far.subtract(Normal(1, 0));
  EXPECT_EQ(5u, far.value);
  EXPECT_EQ(8, far.step);
}

TEST(MegaNumberTest, MultiplyAndDivide) {
  MegaNumber n = Normal(1, 0) * 2500.0f;
  EXPECT_FLOAT_EQ(2.5f, n.floatValue());
  EXPECT_EQ(1, n.step);

  MegaNumber m = 3.0f * Raw(400000000000u, 2);
  EXPECT_EQ(1200000000u, m.value);
  EXPECT_EQ(3, m.step);

  // 1.5 x 10^9 / 2 falls below 10^9, so the quotient is kept as 750 one step lower.
  MegaNumber q = Normal(1.5f, 2) / 2;
  EXPECT_EQ(750000000000u, q.value);
  EXPECT_EQ(1, q.step);

  MegaNumber d = Normal(2, 1);
  d.divide(4000);
  // 2 x 10^9 / 4000 = 500,000 would need two steps to get back to normal form, and only one is
  // there.
  EXPECT_EQ(MegaNumber::zero(), d);  // 0.0005 of 1000 is below one unit

  MegaNumber e = Normal(1, 1);
  for (const double bad :
       {-1.0, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(e.multiply(bad), std::domain_error);
  }
  EXPECT_THROW(e.divide(0), std::domain_error);
  // The argument checks come before any change, so a refused call leaves the number as it was.
  EXPECT_EQ(Normal(1, 1), e);
}

TEST(MegaNumberTest, OrderGoesByStepThenValue) {
  // 999 has the larger value, but the lower step decides.
  EXPECT_LT(Normal(999, 1), Normal(1, 2));
  EXPECT_GT(Normal(2, 2), Normal(1, 2));
  EXPECT_LE(Normal(1, 2), Normal(1, 2));
  EXPECT_GE(Normal(1, 2), Normal(1, 2));
  EXPECT_NE(Normal(1, 2), Normal(1, 3));
  EXPECT_FALSE(Normal(1, 2) < Normal(1, 2));
  std::unordered_set<MegaNumber> set{Normal(1, 2), Normal(1, 2), Normal(1, 3)};
  // The repeated number is stored once, which needs equal numbers to have equal hashes.
  EXPECT_EQ(2u, set.size());
}

TEST(MegaNumberTest, FloatValueTruncatesToThreeDecimals) {
  EXPECT_FLOAT_EQ(12.345f, Raw(12345678900u, 0).floatValue());
  EXPECT_EQ(7, Raw(12345678900u, 7).currentStep());
}

TEST(MegaNumberTest, TextFormRoundTrips) {
  MegaNumber n(1.5f, 2);
  EXPECT_EQ("1500000000_2", n.ToString());
  EXPECT_EQ(n, MegaNumber::Parse(n.ToString()));
  // Both fields at their maximum still parse; 65536 in the list below is one too many for the
  // step.
  EXPECT_EQ(Raw(18446744073709551615u, 65535), MegaNumber("18446744073709551615_65535"));

  for (const char* bad : {"1500000000", "abc_2", "1_x", "1_65536", "-1_2", "_", ""})
    EXPECT_THROW(MegaNumber::Parse(bad), std::invalid_argument) << bad;
}

}  // namespace
