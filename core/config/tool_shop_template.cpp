/*
 * Binds the columns of "ToolShopTemplate" to its members by name and member pointer.
 */
#include "core/config/tool_shop_template.h"

const std::vector<ConfigColumn<ToolShopTemplate>>& ToolShopTemplate::Columns() {
  using T = ToolShopTemplate;
  // The column names are text of their own: renaming a member leaves the name expected in the
  // table unchanged.
  static const std::vector<ConfigColumn<T>> columns{
      ConfigCell("ToolType", &T::ToolType),
      ConfigCell("EN_iOS_ProductId", &T::EN_iOS_ProductId),
      ConfigCell("EN_GP_ProductId", &T::EN_GP_ProductId),
      ConfigCell("Dicount", &T::Dicount),
      ConfigCell("Des", &T::Des, &T::DesList),
      ConfigCell("TipsCount", &T::TipsCount),
      ConfigCell("UndoCount", &T::UndoCount),
      ConfigCell("RemapCount", &T::RemapCount),
      ConfigCell("NumberType", &T::NumberType),
      ConfigCell("SortOrder", &T::SortOrder),
  };
  return columns;
}
