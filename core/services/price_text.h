#pragma once
// A store's price text: currency text around one number, written with the
// decimal and group separators of the store's locale ("$1,299.00",
// "4,99 €", "1.299,00 €", "1 299,00 zł", "CHF 1'299.00", "¥600").
#include <optional>
#include <string>
#include <string_view>

struct PriceText {
  std::string before;  // the text before the number, as written
  std::string after;   // the text after it
  double value = 0;
  int decimals = 0;          // digits after the decimal separator
  std::string decimalMark;   // "." or ",", empty without decimals
  std::string groupMark;     // as written (",", ".", " ", "'", a no-break space), or empty
  bool grouped = false;      // the number was written with group marks

  // The first number of text, or nothing when text holds no digit. A lone
  // "." or "," is a group mark when three digits follow it and one to three
  // digits, not a lone 0, precede it ("1,299"); otherwise a decimal mark.
  static std::optional<PriceText> Parse(std::string_view text);

  // The text with the number replaced by value written the same way: as
  // many decimals, the same marks, thousands grouped when the original was
  // (or, when its number was too short to show it, with the mark that goes
  // with its decimal mark: "." beside ",", "," otherwise). Nothing when
  // value is negative, not finite or too large to write exactly.
  std::optional<std::string> WithValue(double value) const;
};
