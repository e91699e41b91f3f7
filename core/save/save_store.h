#pragma once
// The save data's view of the host's preference store. Every key is a base
// name followed by the version suffix ("GoldNumber" lies under
// "GoldNumberv1"). A stored value of the wrong kind never stops the game: a
// number kept as text (or text kept as a number) is read and rewritten in its
// own kind; anything unreadable is logged as an error and reads as the
// default. Nothing here asks the store to write to disk.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {
class Prefs;
}

class SaveStore {
 public:
  static constexpr std::string_view kVersionSuffix = "v1";

  // What a read does when the key is missing or unreadable: Write stores the
  // default in its place, Keep leaves a missing key missing and removes an
  // unreadable one.
  enum class OnMissing { Keep, Write };

  static std::string Key(std::string_view base);
  // The running engine's store (an in-memory one, with an error, when none runs).
  static host::Prefs& Prefs();

  static bool Has(std::string_view base);
  static void Delete(std::string_view base);

  static int GetInt(std::string_view base, int defaultValue, OnMissing onMissing);
  static void SetInt(std::string_view base, int value);

  static std::string GetText(std::string_view base, const std::string& defaultValue,
                             OnMissing onMissing);
  static void SetText(std::string_view base, const std::string& value);

  // A time in Unix seconds stored as decimal text; nothing when the key is
  // missing or unreadable (an unreadable one is logged and removed). A time
  // past +-kTimeLimit reads as that limit, so sums and differences of times
  // never overflow.
  static constexpr std::int64_t kTimeLimit = std::int64_t{1} << 53;
  static std::optional<std::int64_t> GetTime(std::string_view base);
  static void SetTime(std::string_view base, std::int64_t unixSeconds);

  // An optionally signed decimal integer with blanks around it, and nothing else.
  static std::optional<std::int64_t> ParseInteger(std::string_view text);

  // a + b, stopping at the ends of int rather than wrapping.
  static int SaturatingAdd(int a, int b);
  static int ClampToInt(std::int64_t value);

  // Stored lists are texts joined by "," without quoting. Splitting keeps
  // empty entries (empty text gives one empty entry); membership is a whole
  // entry, not a part of one; appending to empty text gives the entry alone.
  static std::vector<std::string> SplitList(std::string_view text);
  static bool ListHas(std::string_view text, std::string_view entry);
  static std::string Appended(std::string_view text, std::string_view entry);
};
