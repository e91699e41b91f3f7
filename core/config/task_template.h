/*
 * Declares the row of the table "TaskTemplate", which joins plain values with links into the text,
 * outfit, character, decoration and sound tables. The column names are bound to these members in
 * Columns(), so a new member needs an entry there as well.
 */
#pragma once
// Home tasks: cost, score, the action performed, its choices and effects, and
// the task's own dialogue.
#include "core/config/config_table.h"
#include "core/config/decorate_template.h"
#include "core/config/dress_up_template.h"
#include "core/config/enum_decorate_type.h"
#include "core/config/enum_task_type.h"
#include "core/config/npc_template.h"
#include "core/config/sound_template.h"
#include "core/config/string_template.h"

class TaskTemplate : public ConfigTable<TaskTemplate> {
 public:
  static constexpr std::string_view kTableName = "TaskTemplate";
  static const std::vector<ConfigColumn<TaskTemplate>>& Columns();

  std::string TaskStory;
  int TaskGroup = 0;
  int TaskCost = 0;
  int TaskScore = 0;
  std::string Icon;
  std::string ChangeIcon;
  EnumTaskType TaskType = EnumTaskType::None;
  ConfigRef<StringTemplate> Des;
  // Bound to the same column as Des, so the two are views of one cell; the other reference and
  // list pairs here work alike.
  ConfigRefList<StringTemplate> DesList;
  ConfigRef<DressUpTemplate> DressUp;
  ConfigRefList<DressUpTemplate> DressUpList;
  std::string ESFDelay;
  ConfigRef<NpcTemplate> Player;
  ConfigRefList<NpcTemplate> PlayerList;
  EnumDecorateType DecorateType = EnumDecorateType::None;
  ConfigRef<DecorateTemplate> Decorate;
  ConfigRefList<DecorateTemplate> DecorateList;
  std::string EffectName;
  std::string EffectPos;
  ConfigRef<SoundTemplate> Sound;
  ConfigRefList<SoundTemplate> SoundList;
  bool ShowRate = false;
};
