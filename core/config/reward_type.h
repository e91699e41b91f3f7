#pragma once
// Prize kinds of the lucky wheel.
#include "core/config/config_enum.h"

enum class RewardType : int {
  None = -1,
  drill = 0,  // crystals
  heart = 1,  // seconds of unlimited lives
  money = 2,  // gold
  remap = 3,
  tips = 4,
  Quantity = 5,
};

template <>
struct ConfigEnum<RewardType> {
  using E = RewardType;
  static constexpr std::array<std::pair<std::string_view, E>, 7> kNames{{
      {"None", E::None},
      {"drill", E::drill},
      {"heart", E::heart},
      {"money", E::money},
      {"remap", E::remap},
      {"tips", E::tips},
      {"Quantity", E::Quantity},
  }};
};
