#pragma once
// The sound catalogue behind the sound keys ("1001", "button_001").
#include "core/config/config_table.h"

class SoundTemplate : public ConfigTable<SoundTemplate> {
 public:
  static constexpr std::string_view kTableName = "SoundTemplate";
  static const std::vector<ConfigColumn<SoundTemplate>>& Columns();

  std::string ClipPath;
  float Delay = 0;
  float volume = 0;
  bool IsLoop = false;
};
