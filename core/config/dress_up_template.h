#pragma once
// Clothes and make-up items of the dress-up doll.
#include "core/config/config_table.h"
#include "core/config/enum_dress_up_type.h"

class DressUpTemplate : public ConfigTable<DressUpTemplate> {
 public:
  static constexpr std::string_view kTableName = "DressUpTemplate";
  static const std::vector<ConfigColumn<DressUpTemplate>>& Columns();

  EnumDressUpType DressUpType = EnumDressUpType::None;
  std::string DressUpName;
  std::string MountPoint;
  std::string Pos;
  std::string DressMutex;
  std::string Icon;
  std::string EffectPoint;
  std::string EffectPath;
  std::string EffectPos;
  std::string EffectEndPath;
  std::string EffectEndPos;
  std::string DressUpEffectPath;
  std::string DressUpEffectPos;
  int UnLockDrill = 0;
  int UnlockAds = 0;
};
