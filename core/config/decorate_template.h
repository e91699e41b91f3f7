/*
 * Joins the table behaviour of ConfigTable with the place, icon, effect and price fields of
 * ItemTemplateFields. Columns() fills both the inherited fields and those declared here.
 */
#pragma once
// Room decorations.
#include "core/config/config_table.h"
#include "core/config/enum_decorate_type.h"
#include "core/config/item_template_fields.h"

class DecorateTemplate : public ConfigTable<DecorateTemplate>, public ItemTemplateFields {
 public:
  static constexpr std::string_view kTableName = "DecorateTemplate";
  static const std::vector<ConfigColumn<DecorateTemplate>>& Columns();

  EnumDecorateType DecorateType = EnumDecorateType::None;
  std::string DecorateName;
  bool EndAct = false;
  std::string DecorateEffectPath;
  std::string DecorateEffectPos;
};
