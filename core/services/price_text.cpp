#include "core/services/price_text.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace {

// Past this a price cannot be written to its decimals exactly.
constexpr double kLargestValue = 1e15;
// Longer digit runs are no price (and would not parse into a double exactly).
constexpr std::size_t kMostDigits = 18;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The separator at the start of text, as written, or an empty view.
std::string_view MarkAt(std::string_view text) {
  for (std::string_view mark : {".", ",", "'", " ", "\u00a0", "\u202f", "\u2009"})
    if (text.starts_with(mark)) return text.substr(0, mark.size());
  return {};
}

bool IsPoint(std::string_view mark) {
  return mark == "." || mark == ",";
}

struct Run {
  std::string_view mark;  // the separator before the digits (empty for the first run)
  std::string_view digits;
};

// The digit runs from the first digit on, each after one separator.
std::vector<Run> Runs(std::string_view text, std::size_t start) {
  std::vector<Run> runs;
  std::size_t at = start;
  std::string_view mark;
  while (true) {
    std::size_t end = at;
    while (end < text.size() && IsDigit(text[end])) ++end;
    runs.push_back({mark, text.substr(at, end - at)});
    mark = MarkAt(text.substr(end));
    if (mark.empty() || end + mark.size() >= text.size() || !IsDigit(text[end + mark.size()]))
      break;
    at = end + mark.size();
  }
  return runs;
}

// Whether runs[1..n) are thousands after a first run of one to three digits.
bool Grouping(const std::vector<Run>& runs, std::size_t n) {
  if (n == 1) return true;
  if (runs[0].digits.size() > 3 || runs[0].digits == "0") return false;
  for (std::size_t i = 1; i < n; ++i)
    if (runs[i].digits.size() != 3 || runs[i].mark != runs[1].mark) return false;
  return true;
}

std::string GroupDigits(const std::string& digits, std::string_view mark) {
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += mark;
    out += digits[i];
  }
  return out;
}

}  // namespace

std::optional<PriceText> PriceText::Parse(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size() && !IsDigit(text[start])) ++start;
  if (start == text.size()) return std::nullopt;
  const std::vector<Run> runs = Runs(text, start);
  const std::size_t n = runs.size();

  // How many runs make the whole part, and whether the last run is the fraction.
  std::size_t whole = 1;
  bool fraction = false;
  const Run& last = runs.back();
  if (n >= 2 && IsPoint(last.mark)) {
    const bool lone = n == 2;
    const bool sameAsGroups = !lone && last.mark == runs[n - 2].mark;
    if (lone && Grouping(runs, 2)) {
      whole = 2;  // "1,299"
    } else if (sameAsGroups && Grouping(runs, n)) {
      whole = n;  // "1,299,000"
    } else if (!sameAsGroups && Grouping(runs, n - 1)) {
      whole = n - 1;  // "4,99", "1.299,00", "1 299,00"
      fraction = true;
    }
  } else if (n >= 2 && Grouping(runs, n)) {
    whole = n;  // "1 299", "1'299"
  }

  PriceText price;
  std::string digits;
  for (std::size_t i = 0; i < whole; ++i) digits += runs[i].digits;
  std::string number = digits;
  if (fraction) {
    number += "." + std::string(last.digits);
    price.decimals = static_cast<int>(last.digits.size());
    price.decimalMark = std::string(last.mark);
  }
  if (whole > 1) {
    price.grouped = true;
    price.groupMark = std::string(runs[1].mark);
  }
  const std::size_t used = whole + (fraction ? 1 : 0);
  const char* end = runs[used - 1].digits.data() + runs[used - 1].digits.size();
  price.before = std::string(text.substr(0, start));
  price.after = std::string(end, text.data() + text.size());
  if (digits.size() + static_cast<std::size_t>(price.decimals) > kMostDigits) {
    price.value = HUGE_VAL;  // a number, but no price that can be written again
    return price;
  }
  auto [stop, error] = std::from_chars(number.data(), number.data() + number.size(), price.value);
  if (error != std::errc() || stop != number.data() + number.size()) return std::nullopt;
  return price;
}

std::optional<std::string> PriceText::WithValue(double value) const {
  if (!std::isfinite(value) || value < 0 || value >= kLargestValue) return std::nullopt;
  const double scale = std::pow(10.0, decimals);
  if (value * scale >= 9e18) return std::nullopt;
  const long long units = std::llround(value * scale);
  const auto step = static_cast<long long>(scale);
  std::string whole = std::to_string(units / step);
  std::string mark = groupMark;
  if (!grouped) mark = decimalMark == "," ? "." : ",";
  std::string text = before + GroupDigits(whole, mark);
  if (decimals > 0) {
    std::string part = std::to_string(units % step);
    part.insert(0, static_cast<std::size_t>(decimals) - part.size(), '0');
    text += decimalMark + part;
  }
  return text + after;
}
