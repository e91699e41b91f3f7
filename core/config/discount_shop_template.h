#pragma once
// The one-time sale bundle (row "SaleStore").
#include "core/config/config_table.h"

class DiscountShopTemplate : public ConfigTable<DiscountShopTemplate> {
 public:
  static constexpr std::string_view kTableName = "DiscountShopTemplate";
  static const std::vector<ConfigColumn<DiscountShopTemplate>>& Columns();
  // The sale price is the full price times Dicount: above 0 and at most 1.
  static std::optional<ConfigBadCell> BadCell(const DiscountShopTemplate& row);

  std::string EN_iOS_ProductId;
  std::string EN_GP_ProductId;
  float Dicount = 0;
  int TipsCount = 0;
  int UndoCount = 0;
  int RemapCount = 0;
  int Money = 0;
  int Drill = 0;
  int UnlimitLifeTime = 0;
  int OpenLv = 0;
};
