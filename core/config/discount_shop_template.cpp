/*
 * Binds the sale bundle's columns to its fields and judges whether a row's price factor can be
 * used. BadCell looks at Dicount alone; the other columns are not checked here.
 */
#include "core/config/discount_shop_template.h"

const std::vector<ConfigColumn<DiscountShopTemplate>>& DiscountShopTemplate::Columns() {
  using T = DiscountShopTemplate;
  static const std::vector<ConfigColumn<T>> columns{
      ConfigCell("EN_iOS_ProductId", &T::EN_iOS_ProductId),
      ConfigCell("EN_GP_ProductId", &T::EN_GP_ProductId),
      ConfigCell("Dicount", &T::Dicount),
      ConfigCell("TipsCount", &T::TipsCount),
      ConfigCell("UndoCount", &T::UndoCount),
      ConfigCell("RemapCount", &T::RemapCount),
      ConfigCell("Money", &T::Money),
      ConfigCell("Drill", &T::Drill),
      ConfigCell("UnlimitLifeTime", &T::UnlimitLifeTime),
      ConfigCell("OpenLv", &T::OpenLv),
  };
  return columns;
}

std::optional<ConfigBadCell> DiscountShopTemplate::BadCell(const DiscountShopTemplate& row) {
  // Returning nothing accepts the row: 0.5 and 1 pass, while 0 and 1.2 are reported. A row that
  // keeps the field's default of 0 is therefore reported too, and so is NaN, which fails both
  // comparisons.
  if (row.Dicount > 0 && row.Dicount <= 1) return std::nullopt;
  return ConfigBadCell{"Dicount", "a discount factor is above 0 and at most 1"};
}
