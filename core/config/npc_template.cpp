/*
 * Binds the one NPCWear column to a single outfit reference and the full list.
 */
#include "core/config/npc_template.h"

const std::vector<ConfigColumn<NpcTemplate>>& NpcTemplate::Columns() {
  using T = NpcTemplate;
  static const std::vector<ConfigColumn<T>> columns{
      ConfigCell("NPCWear", &T::NPCWear, &T::NPCWearList),
  };
  return columns;
}
