#pragma once
// Numbers typed on the command line and in scripts: the whole text must be
// the number, with no spaces or other characters around it.
#include <charconv>
#include <string_view>

template <class T>
bool ParseNumber(std::string_view text, T& out) {
  if (text.empty()) return false;
  auto* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}
