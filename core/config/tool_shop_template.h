/*
 * Declares the row of the table "ToolShopTemplate": product ids, a description and the tool counts
 * of a package, all plain values except the reference to the text table.
 */
#pragma once
// Tool packages of the tool shop.
#include "core/config/config_table.h"
#include "core/config/string_template.h"

class ToolShopTemplate : public ConfigTable<ToolShopTemplate> {
 public:
  static constexpr std::string_view kTableName = "ToolShopTemplate";
  static const std::vector<ConfigColumn<ToolShopTemplate>>& Columns();

  std::string ToolType;
  std::string EN_iOS_ProductId;
  std::string EN_GP_ProductId;
  int Dicount = 0;
  ConfigRef<StringTemplate> Des;
  ConfigRefList<StringTemplate> DesList;
  int TipsCount = 0;
  int UndoCount = 0;
  int RemapCount = 0;
  int NumberType = 0;
  int SortOrder = 0;
};
