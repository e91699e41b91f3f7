/*
 * Holds one level's settings as flags, numbers, plain texts and references into the string and
 * sound tables. The defaults describe an ordinary level: no tile set, no goal and no special
 * presentation.
 */
#pragma once
// Puzzle levels keyed by level number: level files per stage, tile set, goal,
// reward, special-level presentation and the level that follows.
#include "core/config/config_table.h"
#include "core/config/enum_task_type.h"
#include "core/config/enum_tile_type.h"
#include "core/config/sound_template.h"
#include "core/config/string_template.h"

class LevelTemplate : public ConfigTable<LevelTemplate> {
 public:
  static constexpr std::string_view kTableName = "LevelTemplate";
  static const std::vector<ConfigColumn<LevelTemplate>>& Columns();

  bool IsLvAppoint = false;
  bool IsSeriesLv = false;
  EnumTileType LevelType = EnumTileType::None;
  std::string LevelName;
  int LevelTileNumber = 0;
  EnumTaskType TaskType = EnumTaskType::None;
  // Kept as text although the name suggests a number, as are the lists below, Reward,
  // MapMoveYOffset and JumpLevel. Code that needs numbers has to parse them.
  std::string MatchCount;
  std::string TargetTileList;
  std::string CountList;
  std::string CountCreateList;
  std::string Reward;
  std::string MapMoveYOffset;
  std::string MaskIcon;
  bool IsSpecialLevel = false;
  // A whole number, whereas MapMoveYOffset is text.
  int SpecialLvMoveYOffset = 0;
  std::string SpinePath;
  std::string SpecialLvHitEffectInfo;
  ConfigRef<StringTemplate> SpecialLvBeginKey;
  ConfigRefList<StringTemplate> SpecialLvBeginKeyList;
  std::string SpecialLvEndIcon;
  std::string SpecialLvToolIcon;
  // Shares one column with the list below it; the same holds for each reference and list pair
  // here.
  ConfigRef<SoundTemplate> NormalHItSound;
  ConfigRefList<SoundTemplate> NormalHItSoundList;
  ConfigRef<SoundTemplate> SpecialLvHitSound;
  ConfigRefList<SoundTemplate> SpecialLvHitSoundList;
  std::string NormalHItPath;
  std::string SpecialLvHitPath;
  float UIBoomAppearTime = 0;
  std::string JumpLevel;
};
