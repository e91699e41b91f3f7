/*
 * Binds the level table's columns to LevelTemplate's fields, from the level files and goal to the
 * special-level presentation and the next level. A new column needs both a field in the class and
 * an entry here, since a field without an entry is not filled by this list.
 */
#include "core/config/level_template.h"

const std::vector<ConfigColumn<LevelTemplate>>& LevelTemplate::Columns() {
  using T = LevelTemplate;
  // Three entries, SpecialLvBeginKey and the two hit sounds, name a list member as well, so 26
  // columns serve 29 fields. The text must match the column's spelling, as in "NormalHItSound"
  // with its capital I.
  static const std::vector<ConfigColumn<T>> columns{
      ConfigCell("IsLvAppoint", &T::IsLvAppoint),
      ConfigCell("IsSeriesLv", &T::IsSeriesLv),
      ConfigCell("LevelType", &T::LevelType),
      ConfigCell("LevelName", &T::LevelName),
      ConfigCell("LevelTileNumber", &T::LevelTileNumber),
      ConfigCell("TaskType", &T::TaskType),
      ConfigCell("MatchCount", &T::MatchCount),
      ConfigCell("TargetTileList", &T::TargetTileList),
      ConfigCell("CountList", &T::CountList),
      ConfigCell("CountCreateList", &T::CountCreateList),
      ConfigCell("Reward", &T::Reward),
      ConfigCell("MapMoveYOffset", &T::MapMoveYOffset),
      ConfigCell("MaskIcon", &T::MaskIcon),
      ConfigCell("IsSpecialLevel", &T::IsSpecialLevel),
      ConfigCell("SpecialLvMoveYOffset", &T::SpecialLvMoveYOffset),
      ConfigCell("SpinePath", &T::SpinePath),
      ConfigCell("SpecialLvHitEffectInfo", &T::SpecialLvHitEffectInfo),
      ConfigCell("SpecialLvBeginKey", &T::SpecialLvBeginKey, &T::SpecialLvBeginKeyList),
      ConfigCell("SpecialLvEndIcon", &T::SpecialLvEndIcon),
      ConfigCell("SpecialLvToolIcon", &T::SpecialLvToolIcon),
      ConfigCell("NormalHItSound", &T::NormalHItSound, &T::NormalHItSoundList),
      ConfigCell("SpecialLvHitSound", &T::SpecialLvHitSound, &T::SpecialLvHitSoundList),
      ConfigCell("NormalHItPath", &T::NormalHItPath),
      ConfigCell("SpecialLvHitPath", &T::SpecialLvHitPath),
      ConfigCell("UIBoomAppearTime", &T::UIBoomAppearTime),
      ConfigCell("JumpLevel", &T::JumpLevel),
  };
  return columns;
}
