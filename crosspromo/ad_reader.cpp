/*
 * Reads fields of JSON objects with a chosen strictness and writes JSON in a compact ASCII form.
 * The field readers go through Optional, which tells a missing key from a present one; a value of
 * the wrong kind throws AdFormatError with the key in its message. The text-form readers also
 * accept numbers, while the strict ones take just the named type. ParseInt64, ParseDouble and
 * ParseEnum work on text already read and use the key only for the message.
 */
#include "crosspromo/ad_reader.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "host/ascii.h"

namespace ad_reader {

namespace {

[[noreturn]] void Fail(std::string_view key, std::string_view what) {
  throw AdFormatError("\"" + std::string(key) + "\" " + std::string(what));
}

}  // namespace

// A value that is not an object counts as having no keys, so a required field read from an array
// fails as missing. The pointer refers into the object passed in and is valid only as long as that
// lives.
const host::Json* Optional(const host::Json& object, std::string_view key) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

const host::Json& RequiredObject(const host::Json& object, std::string_view key) {
  const host::Json* value = Optional(object, key);
  if (!value) Fail(key, "is missing");
  if (!value->is_object()) Fail(key, "is not an object");
  return *value;
}

std::string TextForm(const host::Json& value, std::string_view key) {
  if (value.is_string()) return value.get<std::string>();
  // Whole numbers keep their digits, so 5 gives "5", while the float 5.0 gives "5.0". Booleans,
  // null, arrays and objects fall through to the failure at the end.
  if (value.is_number_integer()) return value.dump();
  if (value.is_number_float()) {
    const double number = value.get<double>();
    if (!std::isfinite(number)) Fail(key, "is not a finite number");
    return value.dump();
  }
  Fail(key, "is neither text nor a number");
}

std::string RequiredTextForm(const host::Json& object, std::string_view key) {
  const host::Json* value = Optional(object, key);
  if (!value) Fail(key, "is missing");
  return TextForm(*value, key);
}

// The fallback stands in only for an absent key; a key that is present with null still throws.
std::string TextFormOr(const host::Json& object, std::string_view key, std::string fallback) {
  const host::Json* value = Optional(object, key);
  return value ? TextForm(*value, key) : fallback;
}

std::optional<std::string> StrictText(const host::Json& object, std::string_view key) {
  const host::Json* value = Optional(object, key);
  if (!value) return std::nullopt;
  if (!value->is_string()) Fail(key, "is not text");
  return value->get<std::string>();
}

std::string RequiredStrictText(const host::Json& object, std::string_view key) {
  auto text = StrictText(object, key);
  if (!text) Fail(key, "is missing");
  return *text;
}

std::optional<int> StrictInt(const host::Json& object, std::string_view key) {
  const host::Json* value = Optional(object, key);
  if (!value) return std::nullopt;
  if (!value->is_number_integer()) Fail(key, "is not an integer");
  // The library also reports unsigned values as integers. They are compared as unsigned first,
  // because 18446744073709551615 read as int64 would become -1 and pass the range check below.
  if (value->is_number_unsigned()) {
    if (value->get<std::uint64_t>() > static_cast<std::uint64_t>(INT32_MAX))
      Fail(key, "is out of range");
    return static_cast<int>(value->get<std::uint64_t>());
  }
  const std::int64_t number = value->get<std::int64_t>();
  if (number < INT32_MIN || number > INT32_MAX) Fail(key, "is out of range");
  return static_cast<int>(number);
}

std::int64_t ParseInt64(std::string_view text, std::string_view key) {
  std::int64_t value = 0;
  const char* begin = text.data();
  const char* end = begin + text.size();
  // from_chars takes a leading minus but no plus, so the plus is skipped by hand.
  if (begin != end && *begin == '+') ++begin;
  auto [ptr, ec] = std::from_chars(begin, end, value);
  // Each test stops a different input: the error code catches overflow and text without digits,
  // the end pointer catches leftovers as in "12a", and the last catches "" and a lone "+".
  if (ec != std::errc() || ptr != end || begin == end) Fail(key, "is not a whole number");
  return value;
}

double ParseDouble(std::string_view text, std::string_view key) {
  double value = 0;
  const char* begin = text.data();
  const char* end = begin + text.size();
  if (begin != end && *begin == '+') ++begin;
  // The general format takes both "0.5" and "1e3". It also parses "inf" and "nan" without an
  // error, which is why the result is tested for being finite.
  auto [ptr, ec] = std::from_chars(begin, end, value, std::chars_format::general);
  if (ec != std::errc() || ptr != end || begin == end || !std::isfinite(value))
    Fail(key, "is not a number");
  return value;
}

// Names are tried first, ignoring ASCII case, then the text as an index into the list. With the
// names {"Low", "High"}, "HIGH" and "1" both give 1, while "2" throws.
int ParseEnum(std::string_view text, const std::vector<std::string_view>& names,
              std::string_view key) {
  const std::string lower = host::AsciiLower(std::string(text));
  for (std::size_t i = 0; i < names.size(); ++i)
    if (lower == host::AsciiLower(std::string(names[i]))) return static_cast<int>(i);
  int number = -1;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (ec == std::errc() && ptr == text.data() + text.size() && !text.empty() && number >= 0 &&
      number < static_cast<int>(names.size()))
    return number;
  // Quotes at most 40 bytes of the input to keep the message short.
  Fail(key, "names no known value: " + std::string(text.substr(0, 40)));
}

}  // namespace ad_reader

namespace protocol_json {

std::string Compact(const host::Json& value) {
  // The library escapes everything outside ASCII and the controls; the
  // protocol also wants upper-case digits and DEL escaped.
  const std::string text = value.dump(-1, ' ', true, host::Json::error_handler_t::replace);
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\\' && i + 1 < text.size()) {
      out += c;
      out += text[++i];
      if (text[i] == 'u')
        for (int k = 0; k < 4 && i + 1 < text.size(); ++k) {
          const char h = text[++i];
          out += (h >= 'a' && h <= 'f') ? static_cast<char>(h - 'a' + 'A') : h;
        }
    } else if (c == '\x7f') {
      out += "\\u007F";
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace protocol_json
