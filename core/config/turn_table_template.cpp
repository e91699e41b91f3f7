/*
 * Binds the columns of "TurnTableTemplate" to its members, one member for each column, in a list
 * built once and then shared.
 */
#include "core/config/turn_table_template.h"

const std::vector<ConfigColumn<TurnTableTemplate>>& TurnTableTemplate::Columns() {
  using T = TurnTableTemplate;
  static const std::vector<ConfigColumn<T>> columns{
      ConfigCell("IconName", &T::IconName),     ConfigCell("RewardCount", &T::RewardCount),
      ConfigCell("RewardType", &T::RewardType), ConfigCell("PosId", &T::PosId),
      ConfigCell("PrizeRound", &T::PrizeRound), ConfigCell("IsTopPrize", &T::IsTopPrize),
  };
  return columns;
}
