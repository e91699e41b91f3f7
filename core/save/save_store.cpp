/*
 * Reads and writes the save values in the host's preference store, with the version suffix added
 * to each base name. The getters look the entry up in the store's map and return it at once when
 * it is of the wanted kind. Otherwise they convert it, log a warning and write it back in the
 * right kind, so the next read takes the short path. What cannot be converted is logged and then
 * replaced by the default or removed, as OnMissing says. Times are texts on top of GetText, and
 * the list and arithmetic helpers work on their arguments alone.
 */
#include "core/save/save_store.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <variant>

#include "framework/utils/text_parse.h"
#include "host/engine.h"
#include "host/log.h"
#include "host/prefs.h"

namespace {

// The last line may call std::get without a check because a value is an int, a float or a string,
// and the first two are ruled out by then.
std::string Describe(const host::Prefs::Value& value) {
  if (auto* i = std::get_if<int>(&value)) return std::to_string(*i);
  if (auto* f = std::get_if<float>(&value)) return std::to_string(*f);
  return "\"" + std::get<std::string>(value) + "\"";
}

// The range is checked before the cast, so 3000000000 gives nothing instead of a wrapped negative
// count.
std::optional<int> ToInt(std::int64_t v) {
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
    return std::nullopt;
  }
  return static_cast<int>(v);
}

// The fraction is cut toward zero: 3.7 gives 3 and -3.7 gives -3. NaN and the infinities have no
// whole part and give nothing.
std::optional<std::int64_t> WholeNumber(float f) {
  // Beyond 2^62 a float no longer names a sensible count or time.
  if (!std::isfinite(f) || std::fabs(f) > 4.6e18f) return std::nullopt;
  return static_cast<std::int64_t>(f);
}

void Unreadable(const std::string& key, const host::Prefs::Value& value, const std::string& as) {
  host::Log::Error("save value " + key + " = " + Describe(value) + " is not what the key holds; " +
                   as);
}

}  // namespace

std::string SaveStore::Key(std::string_view base) {
  std::string key(base);
  key += kVersionSuffix;
  return key;
}

// The scratch store is one static object, so without an engine values can still be read back after
// a write, but they are not carried into an engine that starts later. The error is logged on the
// first such call only.
host::Prefs& SaveStore::Prefs() {
  if (auto* engine = host::Engine::Instance()) return engine->prefs();
  static host::Prefs scratch;
  static bool told = false;
  if (!told) host::Log::Error("save data used with no engine running; nothing will last");
  told = true;
  return scratch;
}

bool SaveStore::Has(std::string_view base) {
  return Prefs().HasKey(Key(base));
}

void SaveStore::Delete(std::string_view base) {
  Prefs().DeleteKey(Key(base));
}

// std::from_chars takes a leading minus but neither blanks nor a plus, so those are stripped
// first.
std::optional<std::int64_t> SaveStore::ParseInteger(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  // The plus stays when a minus follows, so "+-3" fails below instead of reading as -3.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  std::int64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Parsing must reach the end of the text: "12a" stops at the "a" and is refused. A number too
  // large for 64 bits is refused through ec.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

int SaveStore::GetInt(std::string_view base, int defaultValue, OnMissing onMissing) {
  auto& prefs = Prefs();
  const std::string key = Key(base);
  auto it = prefs.values().find(key);
  if (it == prefs.values().end()) {
    if (onMissing == OnMissing::Write) prefs.SetInt(key, defaultValue);
    return defaultValue;
  }
  const host::Prefs::Value value = it->second;
  if (auto* i = std::get_if<int>(&value)) return *i;
  std::optional<int> read;
  if (auto* f = std::get_if<float>(&value)) {
    // Both conversions go through ToInt, so a number beyond int, such as the text "3000000000",
    // parses and still ends up as unreadable.
    if (auto whole = WholeNumber(*f)) read = ToInt(*whole);
  } else if (auto parsed = ParseInteger(std::get<std::string>(value))) {
    read = ToInt(*parsed);
  }
  if (read) {
    host::Log::Warning("save value " + key + " = " + Describe(value) +
                       " was not stored as an integer; rewritten as " + std::to_string(*read));
    prefs.SetInt(key, *read);
    return *read;
  }
  Unreadable(key, value, "it reads as " + std::to_string(defaultValue));
  if (onMissing == OnMissing::Write) {
    prefs.SetInt(key, defaultValue);
  } else {
    prefs.DeleteKey(key);
  }
  return defaultValue;
}

void SaveStore::SetInt(std::string_view base, int value) {
  Prefs().SetInt(Key(base), value);
}

std::string SaveStore::GetText(std::string_view base, const std::string& defaultValue,
                               OnMissing onMissing) {
  auto& prefs = Prefs();
  const std::string key = Key(base);
  auto it = prefs.values().find(key);
  if (it == prefs.values().end()) {
    if (onMissing == OnMissing::Write) prefs.SetString(key, defaultValue);
    return defaultValue;
  }
  const host::Prefs::Value value = it->second;
  if (auto* s = std::get_if<std::string>(&value)) return *s;
  std::string text;
  if (auto* i = std::get_if<int>(&value)) {
    text = std::to_string(*i);
  } else if (auto whole = WholeNumber(std::get<float>(value))) {
    text = std::to_string(*whole);
  } else {
    Unreadable(key, value, "it reads as \"" + defaultValue + "\"");
    if (onMissing == OnMissing::Write) {
      prefs.SetString(key, defaultValue);
    } else {
      prefs.DeleteKey(key);
    }
    return defaultValue;
  }
  host::Log::Warning("save value " + key + " = " + Describe(value) +
                     " was not stored as text; rewritten as \"" + text + "\"");
  prefs.SetString(key, text);
  return text;
}

void SaveStore::SetText(std::string_view base, const std::string& value) {
  Prefs().SetString(Key(base), value);
}

// An int or float entry is turned into text by GetText first, so it can still be read as a time.
std::optional<std::int64_t> SaveStore::GetTime(std::string_view base) {
  if (!Has(base)) return std::nullopt;
  const std::string text = GetText(base, "", OnMissing::Keep);
  if (auto t = ParseInteger(text)) {
    if (*t >= -kTimeLimit && *t <= kTimeLimit) return t;
    // Only the result is clamped. The stored text stays as it is, so the warning comes again on
    // each read.
    const std::int64_t clamped = std::clamp(*t, -kTimeLimit, kTimeLimit);
    host::Log::Warning("save value " + Key(base) + " = \"" + text + "\" is past any sensible time; reads as " +
                       std::to_string(clamped));
    return clamped;
  }
  // GetText has already logged and removed a float it could not convert. Only a text that is no
  // integer is still there, and this check keeps the first case from being logged twice.
  if (Has(base)) {
    Unreadable(Key(base), text, "it reads as not set");
    Delete(base);
  }
  return std::nullopt;
}

void SaveStore::SetTime(std::string_view base, std::int64_t unixSeconds) {
  SetText(base, std::to_string(unixSeconds));
}

std::vector<std::string> SaveStore::SplitList(std::string_view text) {
  auto parts = utils_text::Split(text, ',');
  return {parts.begin(), parts.end()};
}

bool SaveStore::ListHas(std::string_view text, std::string_view entry) {
  auto parts = utils_text::Split(text, ',');
  return std::find(parts.begin(), parts.end(), entry) != parts.end();
}

// The entry is not checked: one that contains a comma comes back from SplitList as two, and a
// duplicate is added again.
std::string SaveStore::Appended(std::string_view text, std::string_view entry) {
  std::string out(text);
  if (!out.empty()) out += ',';
  out += entry;
  return out;
}

// The sum is made in 64 bits, where two ints cannot overflow: INT_MAX + 1 becomes 2147483648 and
// is then clamped to 2147483647.
int SaveStore::SaturatingAdd(int a, int b) {
  return ClampToInt(std::int64_t{a} + b);
}

int SaveStore::ClampToInt(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}
