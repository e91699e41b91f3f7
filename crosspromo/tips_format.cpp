/*
 * Builds the text in one left-to-right pass, replacing each {0}; inserted digits are not scanned
 * again for placeholders.
 */
#include "crosspromo/tips_format.h"

std::string FormatTips(std::string_view format, long long value) {
  const std::string number = std::to_string(value);
  std::string out;
  for (std::size_t i = 0; i < format.size();) {
    if (format.compare(i, 3, "{0}") == 0) {
      out += number;
      i += 3;
    } else {
      out += format[i++];
    }
  }
  return out;
}
