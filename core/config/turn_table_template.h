/*
 * Declares the row of the table "TurnTableTemplate". One member is named like its enum,
 * RewardType, so the enum is written with a leading "::".
 */
#pragma once
// The six slots of the lucky wheel.
#include "core/config/config_table.h"
#include "core/config/reward_type.h"

class TurnTableTemplate : public ConfigTable<TurnTableTemplate> {
 public:
  static constexpr std::string_view kTableName = "TurnTableTemplate";
  static const std::vector<ConfigColumn<TurnTableTemplate>>& Columns();

  std::string IconName;
  int RewardCount = 0;
  ::RewardType RewardType = ::RewardType::None;
  int PosId = 0;
  int PrizeRound = 0;
  bool IsTopPrize = false;
};
