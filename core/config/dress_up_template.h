/*
 * Pairs ConfigTable with the shared ItemTemplateFields and adds the doll's own type, name and
 * effects. The inherited Effect fields are separate from the EffectEnd and DressUpEffect ones,
 * which have columns of their own.
 */
#pragma once
// Clothes and make-up items of the dress-up doll.
#include "core/config/config_table.h"
#include "core/config/enum_dress_up_type.h"
#include "core/config/item_template_fields.h"

class DressUpTemplate : public ConfigTable<DressUpTemplate>, public ItemTemplateFields {
 public:
  static constexpr std::string_view kTableName = "DressUpTemplate";
  static const std::vector<ConfigColumn<DressUpTemplate>>& Columns();

  EnumDressUpType DressUpType = EnumDressUpType::None;
  std::string DressUpName;
  std::string EffectEndPath;
  std::string EffectEndPos;
  std::string DressUpEffectPath;
  std::string DressUpEffectPos;
};
