/*
 * Splits and trims text and parses numbers strictly. The public parsers share ParseNumber, which
 * trims, converts with std::from_chars and fails unless the whole text was used. Split and Trim
 * return views into the caller's text, which must outlive them.
 */
#include "framework/utils/text_parse.h"

#include <charconv>
#include <stdexcept>

namespace utils_text {
namespace {

[[noreturn]] void Fail(std::string_view kind, std::string_view text) {
  throw std::invalid_argument("not " + std::string(kind) + ": \"" + std::string(text) + "\"");
}

template <class T>
T ParseNumber(std::string_view kind, std::string_view text) {
  std::string_view t = Trim(text);
  // std::from_chars does not accept a leading '+'.
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  T result{};
  if (t.empty()) Fail(kind, text);
  auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), result);
  // Catches both leftovers, as in "12x", and values out of range, such as 70000 for 16 bits.
  if (error != std::errc() || end != t.data() + t.size()) Fail(kind, text);
  return result;
}

}  // namespace

// Empty parts are kept: "a,,b" gives three parts, and empty text gives one empty part.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t from = 0;
  while (true) {
    size_t at = text.find(separator, from);
    if (at == std::string_view::npos) {
      parts.push_back(text.substr(from));
      return parts;
    }
    parts.push_back(text.substr(from, at - from));
    from = at + 1;
  }
}

std::string_view Trim(std::string_view text) {
  const char* space = " \t\r\n\f\v";
  size_t first = text.find_first_not_of(space);
  if (first == std::string_view::npos) return {};
  size_t last = text.find_last_not_of(space);
  return text.substr(first, last - first + 1);
}

float ParseFloat(std::string_view text) {
  return ParseNumber<float>("a number", text);
}
uint64_t ParseUInt64(std::string_view text) {
  return ParseNumber<uint64_t>("an unsigned number", text);
}
uint16_t ParseUInt16(std::string_view text) {
  return ParseNumber<uint16_t>("an unsigned 16-bit number", text);
}
int64_t ParseInt64(std::string_view text) {
  return ParseNumber<int64_t>("an integer", text);
}

}  // namespace utils_text
