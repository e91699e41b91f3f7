#pragma once
// Tile art sets; a tile face's sprite is the set's name in lower case and the kind number.
#include "core/config/config_enum.h"

enum class EnumTileType : int {
  None = -1,
  tile_season01_ = 0,
  tile_season02_ = 1,
  tile_season03_ = 2,
  tile_season04_ = 3,
  Quantity = 4,
};

template <>
struct ConfigEnum<EnumTileType> {
  using E = EnumTileType;
  static constexpr std::array<std::pair<std::string_view, E>, 6> kNames{{
      {"None", E::None},
      {"tile_season01_", E::tile_season01_},
      {"tile_season02_", E::tile_season02_},
      {"tile_season03_", E::tile_season03_},
      {"tile_season04_", E::tile_season04_},
      {"Quantity", E::Quantity},
  }};
};
