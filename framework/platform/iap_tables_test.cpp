// The shipped product tables hold every product the shop tables name, priced
// as each channel's store answers.
#include <regex>
#include <set>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "framework/platform/iap_product.h"
#include "host/text_resource.h"

namespace {

// The cells of one column of a config table text ("%-%" rows, "%^%" cells).
std::set<std::string> Column(const std::string& table, std::size_t column) {
  std::set<std::string> cells;
  // A table that cannot be loaded reads as empty text and gives an empty set, so callers must
  // check that a set is not empty before relying on it.
  std::string text = host::LoadText("Config/" + table).value_or("");
  std::size_t start = 0;
  while (start < text.size()) {
    auto end = text.find("%-%", start);
    std::string row =
        text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // 3 is the length of the separator. For "a%^%b%-%c" and column 1, the first row gives "b",
    // while the second has one cell and is skipped.
    start = end == std::string::npos ? text.size() : end + 3;
    std::vector<std::string> fields;
    for (std::size_t at = 0;;) {
      auto next = row.find("%^%", at);
      fields.push_back(row.substr(at, next == std::string::npos ? std::string::npos : next - at));
      if (next == std::string::npos) break;
      at = next + 3;
    }
    if (fields.size() > column) {
      std::string cell = fields[column];
      // A line break after a row separator ends up at the front of the next row's first cell. A
      // cell of nothing but such characters is erased whole, as find_first_not_of then returns
      // npos.
      cell.erase(0, cell.find_first_not_of("\r\n "));
      if (!cell.empty()) cells.insert(cell);
    }
  }
  return cells;
}

std::set<std::string> Products(const std::string& table) {
  // A missing table leaves empty text, which makes parse throw and fails the test.
  auto json = nlohmann::ordered_json::parse(host::LoadText("Iap/" + table).value_or(""));
  std::set<std::string> ids;
  for (auto& [id, value] : json.items()) {
    IapProduct row(id, value);
    EXPECT_GT(row.priceAmount(), 0) << id;
    EXPECT_FALSE(row.currencySymbol.empty()) << id;
    EXPECT_TRUE(row.consumable()) << id;
    ids.insert(id);
  }
  return ids;
}

TEST(IapTables, HoldTheProductsOfTheShopTables) {
  std::set<std::string> gp = Column("ToolShopTemplate", 3), ios = Column("ToolShopTemplate", 2);
  auto sale = Column("DiscountShopTemplate", 2);
  gp.insert(sale.begin(), sale.end());
  sale = Column("DiscountShopTemplate", 1);
  ios.insert(sale.begin(), sale.end());
  ASSERT_FALSE(gp.empty());
  ASSERT_FALSE(ios.empty());
  // Comparing sets catches both directions: a shop product without a row, and a row that no shop
  // table names.
  EXPECT_EQ(Products("en_gp"), gp);
  EXPECT_EQ(Products("default"), ios);
}

// The Chinese channels showed dollars ("$0.99", a struck-out "$3.3"): they
// read the default table, and their sale bundle took its first product.
TEST(IapTables, ChineseChannelsPriceInYuanAndLeadWithTheSaleBundle) {
  // regex_match needs the whole text to fit, so two decimals are required and nothing may follow
  // them.
  const std::regex dollars(R"(\$\d+\.\d\d)"), yuan(R"(¥\d+\.\d\d)");
  for (const auto& id : {"default", "en_gp"}) {
    const auto json =
        nlohmann::ordered_json::parse(host::LoadText(std::string("Iap/") + id).value_or(""));
    for (auto& [key, value] : json.items())
      EXPECT_TRUE(std::regex_match(value.at("price").get<std::string>(), dollars))
          << id << " " << key;
  }

  auto channels = Column("DifferenceTemplate", 0);
  // Searching backwards from position 0 can match at the start alone, so this keeps the tags
  // beginning with "cn_".
  std::erase_if(channels, [](const std::string& tag) { return tag.rfind("cn_", 0) != 0; });
  // Without this, a short or empty list would let the loop below pass having checked little.
  ASSERT_GT(channels.size(), 5u);
  auto sale = Column("DiscountShopTemplate", 2);
  for (const auto& tag : channels) {
    SCOPED_TRACE(tag);
    auto text = host::LoadText("Iap/" + tag);
    ASSERT_TRUE(text) << "no product table of its own";
    EXPECT_EQ(Products(tag), Products("en_gp"));
    auto json = nlohmann::ordered_json::parse(*text);
    ASSERT_FALSE(json.empty());
    // ordered_json keeps the order of the text, so begin() is the first product written there; a
    // sorted object would give the lowest key instead.
    EXPECT_TRUE(sale.count(json.begin().key())) << "first: " << json.begin().key();
    for (auto& [id, value] : json.items()) {
      IapProduct row(id, value);
      EXPECT_TRUE(std::regex_match(row.price(), yuan)) << id << " " << row.price();
      EXPECT_EQ(row.currencySymbol, "¥") << id;
    }
  }
}

}  // namespace
