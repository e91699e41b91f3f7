#pragma once
// Names of the enumerations that config cells hold by name. Each enumeration
// specialises ConfigEnum with the list of its value names.
#include <array>
#include <optional>
#include <string_view>
#include <utility>

#include "core/config/config_cells.h"
#include "framework/utils/text_parse.h"

template <typename E>
struct ConfigEnum;  // static constexpr std::array<std::pair<std::string_view, E>, N> kNames;

// The name of a value, or empty text for a value the enumeration does not name.
template <typename E>
constexpr std::string_view EnumName(E value) {
  for (const auto& [name, v] : ConfigEnum<E>::kNames) {
    if (v == value) return name;
  }
  return {};
}

// The value of a name spelled exactly as the enumeration spells it.
template <typename E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
  for (const auto& [n, v] : ConfigEnum<E>::kNames) {
    if (n == name) return v;
  }
  return std::nullopt;
}

// An enumeration cell: a value name, or a decimal number taken as the value
// itself (unlike an int cell, with no blanks around it); any other text gives -1.
template <typename E>
E ReadEnumCell(std::string_view cell) {
  if (auto named = EnumFromName<E>(cell)) return *named;
  int value = 0;
  if (utils_text::Trim(cell).size() == cell.size() && ConfigCells::TryReadInt(cell, value)) {
    return static_cast<E>(value);
  }
  return static_cast<E>(-1);
}
