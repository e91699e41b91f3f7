/*
 * Binds the decoration table's columns to DecorateTemplate's fields through ItemTemplateColumns,
 * which sets the order: type and name, the seven shared columns, the three listed here, then the
 * two prices.
 */
#include "core/config/decorate_template.h"

const std::vector<ConfigColumn<DecorateTemplate>>& DecorateTemplate::Columns() {
  using T = DecorateTemplate;
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::vector<ConfigColumn<T>> columns = ItemTemplateColumns<T>(
      ConfigCell("DecorateType", &T::DecorateType), ConfigCell("DecorateName", &T::DecorateName),
      {
          ConfigCell("EndAct", &T::EndAct),
          ConfigCell("DecorateEffectPath", &T::DecorateEffectPath),
          ConfigCell("DecorateEffectPos", &T::DecorateEffectPos),
      });
  return columns;
}
