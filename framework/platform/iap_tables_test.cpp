// The shipped product tables hold every product the shop tables name.
#include <set>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "framework/platform/iap_product.h"
#include "host/text_resource.h"

namespace {

// The cells of one column of a config table text ("%-%" rows, "%^%" cells).
std::set<std::string> Column(const std::string& table, std::size_t column) {
  std::set<std::string> cells;
  std::string text = host::LoadText("Config/" + table).value_or("");
  std::size_t start = 0;
  while (start < text.size()) {
    auto end = text.find("%-%", start);
    std::string row =
        text.substr(start, end == std::string::npos ? std::string::npos : end - start);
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
      cell.erase(0, cell.find_first_not_of("\r\n "));
      if (!cell.empty()) cells.insert(cell);
    }
  }
  return cells;
}

std::set<std::string> Products(const std::string& table) {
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
  EXPECT_EQ(Products("en_gp"), gp);
  EXPECT_EQ(Products("default"), ios);
}

}  // namespace
