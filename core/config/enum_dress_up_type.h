#pragma once
// The dress-up doll's item slots; a doll image belongs to the slot whose name
// is the part of the image's name before the first "_".
#include "core/config/config_enum.h"

enum class EnumDressUpType : int {
  None = -1,
  Bag = 0,
  Dirtybody = 1,
  Dirtydress = 2,
  Dirtyface = 3,
  Dress = 4,
  Earing = 5,
  Eye = 6,
  Glasses = 7,
  Hair = 8,
  Hat = 9,
  Jacket = 10,
  Mouth = 11,
  Neck = 12,
  Pants = 13,
  Shoes = 14,
  Quantity = 15,
};

template <>
struct ConfigEnum<EnumDressUpType> {
  using E = EnumDressUpType;
  static constexpr std::array<std::pair<std::string_view, E>, 17> kNames{{
      {"None", E::None},
      {"Bag", E::Bag},
      {"Dirtybody", E::Dirtybody},
      {"Dirtydress", E::Dirtydress},
      {"Dirtyface", E::Dirtyface},
      {"Dress", E::Dress},
      {"Earing", E::Earing},
      {"Eye", E::Eye},
      {"Glasses", E::Glasses},
      {"Hair", E::Hair},
      {"Hat", E::Hat},
      {"Jacket", E::Jacket},
      {"Mouth", E::Mouth},
      {"Neck", E::Neck},
      {"Pants", E::Pants},
      {"Shoes", E::Shoes},
      {"Quantity", E::Quantity},
  }};
};
