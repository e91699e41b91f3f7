/*
 * Numbers the tasks in one range shared by home tasks and level goals, and pairs the numbers with
 * names for ConfigEnum. LevelTemplate uses the same type for its TaskType field.
 */
#pragma once
// What a home task does (0 to 9, 12 to 14) and the two level goals (10, 11).
#include "core/config/config_enum.h"

enum class EnumTaskType : int {
  None = -1,
  ChangePlayer = 0,
  CleanBody = 1,
  CleanFace = 2,
  CleanRoom = 3,
  CleanWall = 4,
  Continue = 5,
  Decorate = 6,
  DecorateFinish = 7,
  DressFinish = 8,
  DressUp = 9,
  // The two goals sit between home tasks, so a test such as "below 10" does not pick out all home
  // tasks: FixRoom is 12.
  EliminateCount = 10,
  EliminateTypeAndCount = 11,
  FixRoom = 12,
  MakeUp = 13,
  WashFace = 14,
  Quantity = 15,
};

template <>
struct ConfigEnum<EnumTaskType> {
  using E = EnumTaskType;
  // 15 tasks, 0 to 14, plus None and Quantity make 17 entries.
  static constexpr std::array<std::pair<std::string_view, E>, 17> kNames{{
      {"None", E::None},
      {"ChangePlayer", E::ChangePlayer},
      {"CleanBody", E::CleanBody},
      {"CleanFace", E::CleanFace},
      {"CleanRoom", E::CleanRoom},
      {"CleanWall", E::CleanWall},
      {"Continue", E::Continue},
      {"Decorate", E::Decorate},
      {"DecorateFinish", E::DecorateFinish},
      {"DressFinish", E::DressFinish},
      {"DressUp", E::DressUp},
      {"EliminateCount", E::EliminateCount},
      {"EliminateTypeAndCount", E::EliminateTypeAndCount},
      {"FixRoom", E::FixRoom},
      {"MakeUp", E::MakeUp},
      {"WashFace", E::WashFace},
      {"Quantity", E::Quantity},
  }};
};
