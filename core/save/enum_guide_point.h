#pragma once
// The first-time guide steps; the save data keeps the names of those done.
#include "core/config/config_enum.h"

enum class EnumGuidePoint : int {
  Guide_MainTask = 0,
  Guide_PlayGame = 1,
  Guide_SecondTask = 2,
};

template <>
struct ConfigEnum<EnumGuidePoint> {
  using E = EnumGuidePoint;
  static constexpr std::array<std::pair<std::string_view, E>, 3> kNames{{
      {"Guide_MainTask", E::Guide_MainTask},
      {"Guide_PlayGame", E::Guide_PlayGame},
      {"Guide_SecondTask", E::Guide_SecondTask},
  }};
};
