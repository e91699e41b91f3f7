/*
 * Numbers the kinds of story step and pairs each number with its name for ConfigEnum. As the story
 * table holds the numbers themselves, renumbering a kind would change the meaning of existing
 * steps.
 */
#pragma once
// The kind of a story step, held as a number in the step's EnumActionType column.
#include "core/config/config_enum.h"

// Values run from 1 to 18 without a gap. Unlike the slot and task enums there is no None or
// Quantity, so 0 stands for no kind and a new kind takes 19.
enum class EnumTalkAction : int {
  StoryStart = 1,
  TalkAppear = 2,
  ChangeExpression = 3,
  TalkDisappear = 4,
  NpcHeadIn = 5,
  PlaySound = 6,
  PlayEffect = 7,
  CGIn = 8,
  PlayAnimation = 9,
  PlaySpine = 10,
  ChangeBG = 11,
  StoryEnd = 12,
  InDecorate = 13,
  TextAnimation = 14,
  SavePlayerWear = 15,
  DeletePlayerWear = 16,
  SaveRoomKey = 17,
  HideShowPlayer = 18,
};

template <>
struct ConfigEnum<EnumTalkAction> {
  using E = EnumTalkAction;
  // One entry for each of the 18 kinds; the size has to grow with the enum.
  static constexpr std::array<std::pair<std::string_view, E>, 18> kNames{{
      {"StoryStart", E::StoryStart},
      {"TalkAppear", E::TalkAppear},
      {"ChangeExpression", E::ChangeExpression},
      {"TalkDisappear", E::TalkDisappear},
      {"NpcHeadIn", E::NpcHeadIn},
      {"PlaySound", E::PlaySound},
      {"PlayEffect", E::PlayEffect},
      {"CGIn", E::CGIn},
      {"PlayAnimation", E::PlayAnimation},
      {"PlaySpine", E::PlaySpine},
      {"ChangeBG", E::ChangeBG},
      {"StoryEnd", E::StoryEnd},
      {"InDecorate", E::InDecorate},
      {"TextAnimation", E::TextAnimation},
      {"SavePlayerWear", E::SavePlayerWear},
      {"DeletePlayerWear", E::DeletePlayerWear},
      {"SaveRoomKey", E::SaveRoomKey},
      {"HideShowPlayer", E::HideShowPlayer},
  }};
};
