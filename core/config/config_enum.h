#pragma once
// Names of the enumerations that config cells hold by name. Each enumeration
// specialises ConfigEnum with the list of its value names.
#include <array>
#include <charconv>
#include <optional>
#include <string_view>
#include <utility>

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
// itself; any other text gives -1.
template <typename E>
E ReadEnumCell(std::string_view cell) {
  if (auto named = EnumFromName<E>(cell)) return *named;
  std::string_view digits = cell;
  if (digits.size() > 1 && digits.front() == '+' && digits[1] != '-') digits.remove_prefix(1);
  int value = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (!digits.empty() && ec == std::errc() && end == digits.data() + digits.size()) {
    return static_cast<E>(value);
  }
  return static_cast<E>(-1);
}
