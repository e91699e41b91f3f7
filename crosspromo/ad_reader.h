#pragma once
// Reading the server's ad objects and writing the protocol's JSON text.
//
// The server's replies are outside input: every reader checks the JSON type
// of what it takes and throws AdFormatError, naming the key, for a missing
// required key or a value of the wrong form.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "host/component.h"

class AdFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace ad_reader {

// The object under key; throws when it is missing or no object.
const host::Json& RequiredObject(const host::Json& object, std::string_view key);
// The value under key, or null when the key is absent (or object is no object).
const host::Json* Optional(const host::Json& object, std::string_view key);

// A value taken by its text form: a JSON string as it stands, a JSON number
// as its decimal text; anything else throws.
std::string TextForm(const host::Json& value, std::string_view key);
// The text form of the value under key; throws when it is missing.
std::string RequiredTextForm(const host::Json& object, std::string_view key);
// The text form of the value under key, or "" when the key is absent.
std::string TextFormOr(const host::Json& object, std::string_view key, std::string fallback = {});
// A JSON string under key, throwing for any other type; nothing when absent.
std::optional<std::string> StrictText(const host::Json& object, std::string_view key);
std::string RequiredStrictText(const host::Json& object, std::string_view key);
// A JSON integer under key that fits 32 bits; nothing when absent.
std::optional<int> StrictInt(const host::Json& object, std::string_view key);

// A signed 64-bit number from its decimal text form; throws otherwise.
std::int64_t ParseInt64(std::string_view text, std::string_view key);
// A number from its text form (decimal, optionally fractional); throws otherwise.
double ParseDouble(std::string_view text, std::string_view key);

// An enumeration value named in any letter case, or by its number as decimal
// text; names[i] names the value i. Throws for anything else.
int ParseEnum(std::string_view text, const std::vector<std::string_view>& names,
              std::string_view key);

}  // namespace ad_reader

namespace protocol_json {

// Compact JSON text in printable ASCII: quote and backslash escaped, \n \r
// \t \f \b for those controls, and every other character outside 0x20-0x7E as
// \u with four upper-case hexadecimal digits (UTF-16 pairs past U+FFFF).
// Text that is not UTF-8 has its bad bytes replaced.
std::string Compact(const host::Json& value);

}  // namespace protocol_json
