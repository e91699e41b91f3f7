#pragma once
// Characters and their default outfits ("Player01001" is the first).
#include "core/config/config_table.h"
#include "core/config/dress_up_template.h"

class NpcTemplate : public ConfigTable<NpcTemplate> {
 public:
  static constexpr std::string_view kTableName = "NpcTemplate";
  static const std::vector<ConfigColumn<NpcTemplate>>& Columns();

  ConfigRef<DressUpTemplate> NPCWear;
  ConfigRefList<DressUpTemplate> NPCWearList;
};
