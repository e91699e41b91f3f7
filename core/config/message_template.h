/*
 * Links each notification to rows of StringTemplate instead of holding its words, so the wording
 * itself lives in the string table.
 */
#pragma once
// Texts of the local notifications ("notify:nextday", ...).
#include "core/config/config_table.h"
#include "core/config/string_template.h"

class MessageTemplate : public ConfigTable<MessageTemplate> {
 public:
  static constexpr std::string_view kTableName = "MessageTemplate";
  static const std::vector<ConfigColumn<MessageTemplate>>& Columns();

  ConfigRef<StringTemplate> text;
  ConfigRefList<StringTemplate> textList;
};
