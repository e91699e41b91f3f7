/*
 * Binds the single "text" column, the words that other tables reach by reference.
 */
#include "core/config/string_template.h"

const std::vector<ConfigColumn<StringTemplate>>& StringTemplate::Columns() {
  using T = StringTemplate;
  static const std::vector<ConfigColumn<T>> columns{
      ConfigCell("text", &T::text),
  };
  return columns;
}
