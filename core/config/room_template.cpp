/*
 * Binds each of a room's two decoration states to a reference and a list, and keeps the change
 * order as plain text.
 */
#include "core/config/room_template.h"

const std::vector<ConfigColumn<RoomTemplate>>& RoomTemplate::Columns() {
  using T = RoomTemplate;
  static const std::vector<ConfigColumn<T>> columns{
      ConfigCell("RoomDecorate", &T::RoomDecorate, &T::RoomDecorateList),
      ConfigCell("RoomBeforeChangeDecorate", &T::RoomBeforeChangeDecorate,
                 &T::RoomBeforeChangeDecorateList),
      ConfigCell("RoomChangeOrder", &T::RoomChangeOrder),
  };
  return columns;
}
