/*
 * Binds the one "text" column to both a StringTemplate reference and a list of them.
 */
#include "core/config/message_template.h"

const std::vector<ConfigColumn<MessageTemplate>>& MessageTemplate::Columns() {
  using T = MessageTemplate;
  static const std::vector<ConfigColumn<T>> columns{
      ConfigCell("text", &T::text, &T::textList),
  };
  return columns;
}
