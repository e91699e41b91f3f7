#pragma once
// Localized interface texts keyed by "@" and a number ("@2013").
#include "core/config/config_table.h"

class StringTemplate : public ConfigTable<StringTemplate> {
 public:
  static constexpr std::string_view kTableName = "StringTemplate";
  static const std::vector<ConfigColumn<StringTemplate>>& Columns();

  std::string text;
};
