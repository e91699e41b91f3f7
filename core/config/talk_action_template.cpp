/*
 * Binds the columns of a story step to its fields: timing, speech, scene, outfit, sound, effect
 * and the jump to another story. Most columns go through ConfigCell, with a second member where a
 * list is wanted too. Two columns use a reader of their own because one cell has to fill two text
 * fields.
 */
#include "core/config/talk_action_template.h"

const std::vector<ConfigColumn<TalkActionTemplate>>& TalkActionTemplate::Columns() {
  using T = TalkActionTemplate;
  static const std::vector<ConfigColumn<T>> columns{
      ConfigCell("Delay", &T::Delay),
      ConfigCell("EnumActionType", &T::EnumActionType),
      ConfigCell("TalkType", &T::TalkType),
      {"TalkPrefabPath",
       [](T& row, std::string_view cell, auto&) {
         // The third parameter, where missing references would go, stays unnamed as this cell is
         // plain text. The conversion is spelled out because a string_view does not turn into a
         // std::string by itself.
         row.TalkPrefabPath = std::string(cell);
         // Both fields hold the same path once the row is read; they are separate copies, so a
         // later change to one does not reach the other.
         row.TalkViewPath = row.TalkPrefabPath;
       }},
      ConfigCell("TalkFramePath", &T::TalkFramePath),
      ConfigCell("TalkSide", &T::TalkSide),
      ConfigCell("TalkTitle", &T::TalkTitle, &T::TalkTitleList),
      ConfigCell("TalkInfo", &T::TalkInfo, &T::TalkInfoList),
      ConfigCell("NPCPicPath", &T::NPCPicPath),
      ConfigCell("TalkButtonInfo", &T::TalkButtonInfo, &T::TalkButtonInfoList),
      ConfigCell("TalkChooseSymbol", &T::TalkChooseSymbol),
      ConfigCell("BGPath", &T::BGPath),
      ConfigCell("Room", &T::Room, &T::RoomList),
      ConfigCell("Player", &T::Player, &T::PlayerList),
      ConfigCell("IsShowBg", &T::IsShowBg),
      ConfigCell("IsPlayerShow", &T::IsPlayerShow),
      ConfigCell("ChangeDressUp", &T::ChangeDressUp, &T::ChangeDressUpList),
      ConfigCell("Sound", &T::Sound, &T::SoundList),
      ConfigCell("EffectPath", &T::EffectPath),
      ConfigCell("EffectPos", &T::EffectPos),
      ConfigCell("EffectDelay", &T::EffectDelay),
      ConfigCell("AnimationName", &T::AnimationName),
      ConfigCell("DecorateType", &T::DecorateType),
      ConfigCell("IsBGHide", &T::IsBGHide),
      {"CGPrefabName",
       [](T& row, std::string_view cell, auto&) {
         row.CGPrefabName = std::string(cell);
         // Set from the field just filled, so this line must follow the one above; the other way
         // round it would copy the old name.
         row.CGTemplateName = row.CGPrefabName;
       }},
      ConfigCell("JumpNextStory", &T::JumpNextStory),
  };
  return columns;
}
