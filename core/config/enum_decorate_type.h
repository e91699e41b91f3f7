/*
 * Gives each decoration slot a fixed number and ties that number to its text name through the
 * ConfigEnum specialization. The enum and the name list must change together.
 */
#pragma once
// The room's decoration slots; a room image belongs to the slot whose name is
// the part of the image's name before the first "_".
#include "core/config/config_enum.h"

enum class EnumDecorateType : int {
  // Lies outside the slot range, so a field that starts as None cannot be mistaken for slot 0,
  // Bathtub.
  None = -1,
  Bathtub = 0,
  Bed = 1,
  Carpet = 2,
  Dancepaper = 3,
  Decorater = 4,
  Floor = 5,
  Floordeco = 6,
  Lamp = 7,
  Light = 8,
  Paper = 9,
  Pedal = 10,
  Sofa = 11,
  Stool = 12,
  Table = 13,
  Tdeco = 14,
  Topdeco = 15,
  Tpose = 16,
  Tpose_s = 17,
  Trash01 = 18,
  Trash02 = 19,
  Trash03 = 20,
  Trash04 = 21,
  Trash05 = 22,
  Wardrobe = 23,
  Washstand = 24,
  Window = 25,
  // One past the last slot: Window is 25, so there are 26 slots. A new slot goes before it and
  // raises it by one.
  Quantity = 26,
};

template <>
struct ConfigEnum<EnumDecorateType> {
  using E = EnumDecorateType;
  // The size is the 26 slots plus None and Quantity. Too small a size does not compile; too large
  // a one leaves an entry with an empty name and the value 0, which is Bathtub.
  static constexpr std::array<std::pair<std::string_view, E>, 28> kNames{{
      {"None", E::None},         {"Bathtub", E::Bathtub},       {"Bed", E::Bed},
      {"Carpet", E::Carpet},     {"Dancepaper", E::Dancepaper}, {"Decorater", E::Decorater},
      {"Floor", E::Floor},       {"Floordeco", E::Floordeco},   {"Lamp", E::Lamp},
      {"Light", E::Light},       {"Paper", E::Paper},           {"Pedal", E::Pedal},
      {"Sofa", E::Sofa},         {"Stool", E::Stool},           {"Table", E::Table},
      {"Tdeco", E::Tdeco},       {"Topdeco", E::Topdeco},       {"Tpose", E::Tpose},
      {"Tpose_s", E::Tpose_s},   {"Trash01", E::Trash01},       {"Trash02", E::Trash02},
      {"Trash03", E::Trash03},   {"Trash04", E::Trash04},       {"Trash05", E::Trash05},
      {"Wardrobe", E::Wardrobe}, {"Washstand", E::Washstand},   {"Window", E::Window},
      {"Quantity", E::Quantity},
  }};
};
