/*
 * Binds the sixteen global parameters to OrchidTemplate's fields, one column to one field and
 * without references to other tables.
 */
#include "core/config/orchid_template.h"

const std::vector<ConfigColumn<OrchidTemplate>>& OrchidTemplate::Columns() {
  using T = OrchidTemplate;
  // TaskReward, WinRate and WinEffectNumber go into text fields, so their readers must parse them.
  // BallonTime is the one float; the others are whole numbers.
  static const std::vector<ConfigColumn<T>> columns{
      ConfigCell("OriginGoldNum", &T::OriginGoldNum),
      ConfigCell("OriginCrystalNum", &T::OriginCrystalNum),
      ConfigCell("OriginTipsCount", &T::OriginTipsCount),
      ConfigCell("OriginUndoCount", &T::OriginUndoCount),
      ConfigCell("OriginExchangeCount", &T::OriginExchangeCount),
      ConfigCell("OriginWatchAdGetCrystal", &T::OriginWatchAdGetCrystal),
      ConfigCell("TaskReward", &T::TaskReward),
      ConfigCell("BallonTime", &T::BallonTime),
      ConfigCell("WinRate", &T::WinRate),
      ConfigCell("WinEffectNumber", &T::WinEffectNumber),
      ConfigCell("TileTypeCount", &T::TileTypeCount),
      ConfigCell("MaxLifeValue", &T::MaxLifeValue),
      ConfigCell("LifeRecoverTime", &T::LifeRecoverTime),
      ConfigCell("StartCostLifeLv", &T::StartCostLifeLv),
      ConfigCell("FullLifeCost", &T::FullLifeCost),
      ConfigCell("OpenRollLv", &T::OpenRollLv),
  };
  return columns;
}
