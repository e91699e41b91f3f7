#pragma once
// The global game parameters: start stocks, lives, balloon time, tile kinds,
// thresholds and reward factors.
#include "core/config/config_table.h"

class OrchidTemplate : public ConfigTable<OrchidTemplate> {
 public:
  static constexpr std::string_view kTableName = "OrchidTemplate";
  static const std::vector<ConfigColumn<OrchidTemplate>>& Columns();

  int OriginGoldNum = 0;
  int OriginCrystalNum = 0;
  int OriginTipsCount = 0;
  int OriginUndoCount = 0;
  int OriginExchangeCount = 0;
  int OriginWatchAdGetCrystal = 0;
  std::string TaskReward;
  float BallonTime = 0;
  std::string WinRate;
  std::string WinEffectNumber;
  int TileTypeCount = 0;
  int MaxLifeValue = 0;
  int LifeRecoverTime = 0;
  int StartCostLifeLv = 0;
  int FullLifeCost = 0;
  int OpenRollLv = 0;
};
