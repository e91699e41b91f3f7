/*
 * Cuts config table text into views and reads single cells as numbers or booleans. The other
 * splitters rest on Split, whose views point into the caller's text, so that text must outlive
 * them. ReadInt and ReadFloat turn a failed TryRead into 0.
 */
#include "core/config/config_cells.h"

#include <charconv>
#include <cmath>

#include "framework/utils/text_parse.h"
#include "host/ascii.h"

namespace {}  // namespace

// Empty text gives one empty part, and "a,b," split at "," gives "a", "b" and "". The scan moves
// on by the length of sep, so sep must not be empty.
std::vector<std::string_view> ConfigCells::Split(std::string_view text, std::string_view sep) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    size_t at = text.find(sep, start);
    if (at == std::string_view::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, at - start));
    start = at + sep.size();
  }
}

std::vector<std::string_view> ConfigCells::SplitRecords(std::string_view text) {
  return Split(text, kRecordSeparator);
}

std::vector<std::string_view> ConfigCells::SplitCells(std::string_view record) {
  return Split(record, kCellSeparator);
}

std::vector<std::string_view> ConfigCells::SplitReferenceKeys(std::string_view cell) {
  std::vector<std::string_view> keys;
  for (std::string_view part : Split(cell, ",")) {
    if (!part.empty()) keys.push_back(part);
  }
  return keys;
}

bool ConfigCells::IsBlank(std::string_view text) {
  return utils_text::Trim(text).empty();
}

bool ConfigCells::TryReadInt(std::string_view text, int& value) {
  text = utils_text::Trim(text);
  if (!text.empty() && text.front() == '+') {
    // std::from_chars takes no leading "+", so it is dropped here; the check below keeps "+-5"
    // from then reading as -5.
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') return false;
  }
  if (text.empty()) return false;
  int parsed = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  // The whole text must be used up, so "12a" fails, as does a number too large for int; value is
  // then left untouched.
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  value = parsed;
  return true;
}

bool ConfigCells::TryReadFloat(std::string_view text, float& value) {
  text = utils_text::Trim(text);
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') return false;
  }
  if (text.empty()) return false;
  float parsed = 0;
  auto [end, ec] =
      std::from_chars(text.data(), text.data() + text.size(), parsed, std::chars_format::general);
  // from_chars also accepts "inf" and "nan", which the finiteness test turns away.
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(parsed)) {
    return false;
  }
  value = parsed;
  return true;
}

int ConfigCells::ReadInt(std::string_view cell) {
  int value = 0;
  return TryReadInt(cell, value) ? value : 0;
}

float ConfigCells::ReadFloat(std::string_view cell) {
  float value = 0;
  return TryReadFloat(cell, value) ? value : 0.0f;
}

bool ConfigCells::ReadBool(std::string_view cell) {
  return host::AsciiEqualsIgnoreCase(utils_text::Trim(cell), "true");
}
