/*
 * Declares the row of the table "TalkActionTemplate", one step of a dialogue: its texts, pictures,
 * character, room, outfit, sound and effect. The class hands itself to ConfigTable as the template
 * argument and supplies the two things tied to the concrete row, its table name and its column
 * list. Links to other tables are ConfigRef members, and several have a ConfigRefList beside them
 * for the same row type.
 */
#pragma once
// Steps of the story and task dialogues, keyed by a group prefix, "_" and the
// step number.
#include "core/config/config_table.h"
#include "core/config/dress_up_template.h"
#include "core/config/enum_decorate_type.h"
#include "core/config/npc_template.h"
#include "core/config/room_template.h"
#include "core/config/sound_template.h"
#include "core/config/string_template.h"

class TalkActionTemplate : public ConfigTable<TalkActionTemplate> {
 public:
  static constexpr std::string_view kTableName = "TalkActionTemplate";
  static const std::vector<ConfigColumn<TalkActionTemplate>>& Columns();

  // The initialisers give a new row defined numbers and flags; the strings need none, as they
  // start out empty.
  float Delay = 0;
  int EnumActionType = 0;
  int TalkType = 0;
  std::string TalkPrefabPath;
  std::string TalkViewPath;  // the same cell as TalkPrefabPath
  std::string TalkFramePath;
  std::string TalkSide;
  ConfigRef<StringTemplate> TalkTitle;
  ConfigRefList<StringTemplate> TalkTitleList;
  ConfigRef<StringTemplate> TalkInfo;
  ConfigRefList<StringTemplate> TalkInfoList;
  std::string NPCPicPath;
  ConfigRef<StringTemplate> TalkButtonInfo;
  ConfigRefList<StringTemplate> TalkButtonInfoList;
  bool TalkChooseSymbol = false;
  std::string BGPath;
  ConfigRef<RoomTemplate> Room;
  ConfigRefList<RoomTemplate> RoomList;
  ConfigRef<NpcTemplate> Player;
  ConfigRefList<NpcTemplate> PlayerList;
  bool IsShowBg = false;
  bool IsPlayerShow = false;
  ConfigRef<DressUpTemplate> ChangeDressUp;
  ConfigRefList<DressUpTemplate> ChangeDressUpList;
  ConfigRef<SoundTemplate> Sound;
  ConfigRefList<SoundTemplate> SoundList;
  std::string EffectPath;
  std::string EffectPos;
  float EffectDelay = 0;
  std::string AnimationName;
  EnumDecorateType DecorateType = EnumDecorateType::None;
  bool IsBGHide = false;
  std::string CGPrefabName;
  std::string CGTemplateName;  // the same cell as CGPrefabName
  std::string JumpNextStory;
};
