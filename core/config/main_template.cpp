/*
 * Binds the single OrchidPara column to both a reference and a list of OrchidTemplate rows.
 */
#include "core/config/main_template.h"

const std::vector<ConfigColumn<MainTemplate>>& MainTemplate::Columns() {
  using T = MainTemplate;
  static const std::vector<ConfigColumn<T>> columns{
      ConfigCell("OrchidPara", &T::OrchidPara, &T::OrchidParaList),
  };
  return columns;
}
