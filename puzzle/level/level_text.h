#pragma once
// The plain lists of the level table's cells: "a,b,c" and "a_b_c".
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/utils/text_parse.h"

// Splits at sep; "" gives no entries, "a,,b" keeps the empty middle one.
inline std::vector<std::string> SplitText(std::string_view text, char sep) {
  std::vector<std::string> out;
  if (text.empty()) return out;
  for (auto part : utils_text::Split(text, sep)) out.emplace_back(part);
  return out;
}

// A whole decimal integer (spaces around allowed), else nothing.
inline std::optional<int> ParseInt(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

inline int ParseIntOr(std::string_view text, int fallback) {
  return ParseInt(text).value_or(fallback);
}
