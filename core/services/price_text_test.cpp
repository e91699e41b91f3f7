// Store price texts: the number read with its marks and written again the same way.
#include "core/services/price_text.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Some rows pin where the number ends: in "$1e400" the exponent stays in the text after, so the
// value is 1, and in "9." a mark with no digit behind it does too.
TEST(PriceTextTest, ReadsTheFirstNumberWithItsMarks) {
  struct Case {
    const char* text;
    double value;
    int decimals;
    const char* decimalMark;
    const char* groupMark;
    const char* before;
    const char* after;
  } cases[] = {
      {"$0.99", 0.99, 2, ".", "", "$", ""},
      {"4,99 €", 4.99, 2, ",", "", "", " €"},
      {"$1,299.00", 1299, 2, ".", ",", "$", ""},
      {"1.299,00 €", 1299, 2, ",", ".", "", " €"},
      {"1 299,00 zł", 1299, 2, ",", " ", "", " zł"},
      {"1\u00a0299,00\u00a0€", 1299, 2, ",", "\u00a0", "", "\u00a0€"},
      {"CHF 1'299.50", 1299.5, 2, ".", "'", "CHF ", ""},
      {"¥1,200", 1200, 0, "", ",", "¥", ""},
      {"₩12,000,000", 12000000, 0, "", ",", "₩", ""},
      {"HK$12", 12, 0, "", "", "HK$", ""},
      {"0,990 KD", 0.99, 3, ",", "", "", " KD"},  // a lone 0 is never grouped
      {"12,5 kr", 12.5, 1, ",", "", "", " kr"},
      {"1299.00 Kč", 1299, 2, ".", "", "", " Kč"},
      {"$1.99 (2 packs)", 1.99, 2, ".", "", "$", " (2 packs)"},
      {"R$ 4,99", 4.99, 2, ",", "", "R$ ", ""},
      {"$1e400", 1, 0, "", "", "$", "e400"},
      {"9.", 9, 0, "", "", "", "."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto p = PriceText::Parse(c.text);
    // The fields are read through p below, so a row that does not parse must end the test here.
    ASSERT_TRUE(p);
    // Most fractions, such as 0.99, have no exact binary form, so the values may differ in their
    // last bits.
    EXPECT_DOUBLE_EQ(p->value, c.value);
    EXPECT_EQ(p->decimals, c.decimals);
    EXPECT_EQ(p->decimalMark, c.decimalMark);
    EXPECT_EQ(p->groupMark, c.groupMark);
    EXPECT_EQ(p->before, c.before);
    EXPECT_EQ(p->after, c.after);
  }
  EXPECT_FALSE(PriceText::Parse("free"));
  EXPECT_FALSE(PriceText::Parse(""));
}

TEST(PriceTextTest, WritesAValueAsTheOriginalWroteItsNumber) {
  struct Case {
    const char* text;
    double value;
    const char* written;  // "" for none
  } cases[] = {
      {"$1.99", 6.63333, "$6.63"},
      {"4,99 €", 16.6333, "16,63 €"},
      {"4,99 €", 1663.33, "1.663,33 €"},  // grouped with the mark beside ","
      {"$0.99", 1234.5, "$1,234.50"},
      {"$1,299.00", 4330, "$4,330.00"},
      {"1 299,00 zł", 1234567.891, "1 234 567,89 zł"},
      {"¥600", 2000, "¥2,000"},
      {"HK$12", 39.9999984, "HK$40"},
      {"0.4 EUR", 0.8, "0.8 EUR"},
      {"$1.99 (2 packs)", 3.98, "$3.98 (2 packs)"},
      {"$0.99", 0.004, "$0.00"},
      {"$5", -1, ""},
      {"$5", 1e16, ""},
      {"$5", HUGE_VAL, ""},
      {"$99999999999999999999999", 5, "$5"},  // written again, whatever was read
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto p = PriceText::Parse(c.text);
    ASSERT_TRUE(p);
    auto written = p->WithValue(c.value);
    // A written price holds at least one digit, so the empty text can stand for a refusal without
    // hiding a real result.
    EXPECT_EQ(written.value_or(""), c.written);
  }
  // Digits past what a price holds read as no price that can be written again.
  auto huge = PriceText::Parse("$99999999999999999999999");
  ASSERT_TRUE(huge);
  // Dividing by 0.5 doubles the value read, about 1e23, to 2e23, far above the 1e16 refused in the
  // table.
  EXPECT_FALSE(huge->WithValue(huge->value / 0.5));
}

}  // namespace
