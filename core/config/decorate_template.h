#pragma once
// Room decorations.
#include "core/config/config_table.h"
#include "core/config/enum_decorate_type.h"

class DecorateTemplate : public ConfigTable<DecorateTemplate> {
 public:
  static constexpr std::string_view kTableName = "DecorateTemplate";
  static const std::vector<ConfigColumn<DecorateTemplate>>& Columns();

  EnumDecorateType DecorateType = EnumDecorateType::None;
  std::string DecorateName;
  std::string MountPoint;
  std::string Pos;
  std::string DressMutex;
  std::string Icon;
  std::string EffectPoint;
  std::string EffectPath;
  std::string EffectPos;
  bool EndAct = false;
  std::string DecorateEffectPath;
  std::string DecorateEffectPos;
  int UnLockDrill = 0;
  int UnlockAds = 0;
};
