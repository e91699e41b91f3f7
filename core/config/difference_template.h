#pragma once
// One row per app tag: the channel's parameter set and feature switches. The
// first row is the fallback for app tags without a row of their own.
#include "core/config/config_table.h"
#include "core/config/main_template.h"
#include "core/config/string_template.h"

class DifferenceTemplate : public ConfigTable<DifferenceTemplate> {
 public:
  static constexpr std::string_view kTableName = "DifferenceTemplate";
  static const std::vector<ConfigColumn<DifferenceTemplate>>& Columns();

  // The row of an app tag (compared in lower case), else the first row of the
  // text; throws std::out_of_range when the table has no row at all.
  static Ptr ForAppTag(std::string_view appTag);

  ConfigRef<MainTemplate> Main;
  ConfigRefList<MainTemplate> MainList;
  bool CanIap = false;
  bool HasRestore = false;
  bool ShowAgeNotice = false;
  bool ShowAgeLimit = false;
  bool ShowSupportEmail = false;
  bool ShowHealthTips = false;
  ConfigRef<StringTemplate> UserAgreeInfo;
  ConfigRefList<StringTemplate> UserAgreeInfoList;
  ConfigRef<StringTemplate> PrivacyAgreeInfo;
  ConfigRefList<StringTemplate> PrivacyAgreeInfoList;
  bool ShowUserAgreeSetting = false;
  bool ShowPrivacyAgreeSetting = false;
  bool ShowPrivacyAgree = false;
  bool ShowNuboLogo = false;
  bool ShowTazuLogo = false;
  bool ShowOstroLogo = false;
  bool ShowTaptapLogo = false;
  bool ShowQuitButton = false;
  bool ShowOppoMoreGame = false;
  bool ShowNormalMoreGame = false;
  bool ShowRate = false;
};
