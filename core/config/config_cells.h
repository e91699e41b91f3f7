#pragma once
// The table text format and the readers of its cell kinds.
//
// A table text is a sequence of records separated by "%-%" and a line feed; a
// record is a sequence of cells separated by "%^%". Nothing is trimmed or
// unescaped, empty records and cells are kept.
#include <string>
#include <string_view>
#include <vector>

class ConfigCells {
 public:
  static constexpr std::string_view kRecordSeparator = "%-%\n";
  static constexpr std::string_view kCellSeparator = "%^%";

  static std::vector<std::string_view> SplitRecords(std::string_view text);
  static std::vector<std::string_view> SplitCells(std::string_view record);
  // The parts of a reference-list cell: split at ",", empty parts skipped, not trimmed.
  static std::vector<std::string_view> SplitReferenceKeys(std::string_view cell);
  // Splits at every occurrence of sep, keeping empty parts (for list-valued text cells).
  static std::vector<std::string_view> Split(std::string_view text, std::string_view sep);

  // An optionally signed decimal integer with blanks around it; anything else gives 0.
  static int ReadInt(std::string_view cell);
  // A decimal number with blanks around it; anything else gives 0.
  static float ReadFloat(std::string_view cell);
  // "True" or "False" in any letter case with blanks around it; anything else gives false.
  static bool ReadBool(std::string_view cell);

  // The same readers, telling whether the text read at all (for checks of list cells).
  static bool TryReadInt(std::string_view text, int& value);
  // Nothing but blanks.
  static bool IsBlank(std::string_view text);
  static bool TryReadFloat(std::string_view text, float& value);
};
