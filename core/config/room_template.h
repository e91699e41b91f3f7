#pragma once
// Rooms: the default decoration, the run-down state and the order in which the
// slots are cleaned ("Room01001" is the first).
#include "core/config/config_table.h"
#include "core/config/decorate_template.h"

class RoomTemplate : public ConfigTable<RoomTemplate> {
 public:
  static constexpr std::string_view kTableName = "RoomTemplate";
  static const std::vector<ConfigColumn<RoomTemplate>>& Columns();

  ConfigRef<DecorateTemplate> RoomDecorate;
  ConfigRefList<DecorateTemplate> RoomDecorateList;
  ConfigRef<DecorateTemplate> RoomBeforeChangeDecorate;
  ConfigRefList<DecorateTemplate> RoomBeforeChangeDecorateList;
  std::string RoomChangeOrder;
};
