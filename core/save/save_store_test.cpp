// Keys, numbers and "," lists of the stored save values.
#include "core/save/save_store.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(SaveStoreTest, KeysCarryTheVersionSuffix) {
  EXPECT_EQ(SaveStore::Key("GoldNumber"), "GoldNumberv1");
  EXPECT_EQ(SaveStore::Key("FinishTaskPlayer0101"), "FinishTaskPlayer0101v1");
}

// The refused texts cover each way out of ParseInteger: nothing to read, characters left over, two
// signs, and twenty digits that do not fit in 64 bits.
TEST(SaveStoreTest, IntegersAreWholeDecimalTexts) {
  struct Case {
    const char* text;
    std::optional<std::int64_t> value;
  };
  for (const Case& c :
       {Case{"1767225600", 1767225600}, Case{" -42 ", -42}, Case{"+7", 7}, Case{"0", 0},
        Case{"", std::nullopt}, Case{"12a", std::nullopt}, Case{"1.5", std::nullopt},
        Case{"+-3", std::nullopt}, Case{"99999999999999999999", std::nullopt}}) {
    EXPECT_EQ(SaveStore::ParseInteger(c.text), c.value) << '"' << c.text << '"';
  }
  // The saturating cases step just past each end of int, where a plain int sum would overflow.
  EXPECT_EQ(SaveStore::SaturatingAdd(INT_MAX, 1), INT_MAX);
  EXPECT_EQ(SaveStore::SaturatingAdd(INT_MIN, -1), INT_MIN);
  EXPECT_EQ(SaveStore::ClampToInt(std::int64_t{1} << 40), INT_MAX);
}

TEST(SaveStoreTest, ListsSplitAtCommasAndMatchWholeEntries) {
  // Empty text still yields one empty entry, so a caller cannot take the size of the result as a
  // count of stored items.
  EXPECT_EQ(SaveStore::SplitList(""), (std::vector<std::string>{""}));
  EXPECT_EQ(SaveStore::SplitList("a,,b"), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_TRUE(SaveStore::ListHas("Tips01,Undo02", "Undo02"));
  // "Undo0" is the start of a stored entry, which a plain substring search would wrongly accept.
  EXPECT_FALSE(SaveStore::ListHas("Tips01,Undo02", "Undo0"));
  EXPECT_FALSE(SaveStore::ListHas("SaleStore2", "SaleStore"));
  EXPECT_EQ(SaveStore::Appended("", "a"), "a");
  EXPECT_EQ(SaveStore::Appended("a", "b"), "a,b");
}

}  // namespace
