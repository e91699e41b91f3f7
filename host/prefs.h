#pragma once
// The key-value preference store: ints, floats and strings.
//
// One JSON file. Changes reach the disk atomically (temporary file, fsync,
// rename) when Save is called; the engine calls it at the end of every frame
// that changed something, on focus loss and on quit. The previous good file
// is kept beside it as "<file>.bak" (written atomically too, and only ever
// from a file that parsed); a corrupt or truncated file is logged and the
// backup is loaded in its place, so the game always starts. A single value
// the store cannot hold (null, a list, a number past float range) is dropped
// with a log line; ints past the int range read as its nearest end.
// Text that is not valid UTF-8 is stored with U+FFFD in place of the bad
// bytes; a non-finite float is refused. Writing a value equal to the stored
// one changes nothing.
//
// A folder that vanished is made again at the next save. A save the disk
// refuses is logged once (with the path and the reason),
// reported through onSaveFailure, and retried after a delay that doubles up
// to a minute; the first success after that is logged too.
// Without a file the store lives in memory only.
//
// Test hook: TILETOWN_KILL_AT_RENAME=N kills the process just before the N-th
// rename of the store's files, to test what a kill at each save point leaves.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace host {

class Prefs {
 public:
  using Value = std::variant<int, float, std::string>;

  Prefs() = default;  // in memory only
  explicit Prefs(std::filesystem::path file);

  // A value of another type than the one asked for reads as the default.
  int GetInt(const std::string& key, int defaultValue = 0) const;
  float GetFloat(const std::string& key, float defaultValue = 0) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = {}) const;
  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();
  const std::map<std::string, Value>& values() const { return values_; }

  bool dirty() const { return dirty_; }
  // Writes pending changes; false when the disk refused now or earlier and
  // the retry delay has not passed yet.
  bool Save();
  // Save, trying the disk even inside the retry delay: for the last chances
  // to keep progress (focus loss, quit).
  bool SaveNow();
  // Writes the file now even when nothing changed: whether the disk takes a
  // save at this moment, asked before something that must not be lost.
  bool CheckSaving();
  // The last save failed and the disk holds older progress than the game.
  bool saveFailing() const { return failing_; }
  const std::filesystem::path& file() const { return file_; }

  // Called with the key after each write (for event logs).
  std::function<void(const std::string& key, const Value& value)> onWrite;
  // Called after each failed save attempt (attempts are spaced by the retry
  // delay) with the reason, and with an empty reason on the first success after.
  std::function<void(const std::string& reason)> onSaveFailure;
  // Seconds on a steady clock, for the retry delay (tests set their own).
  std::function<double()> clock;

 private:
  struct Contents {
    std::map<std::string, Value> values;
    std::string text;
  };
  static std::optional<Contents> Read(const std::filesystem::path& file);
  double Now() const;
  void MakeFolderAgain();
  void Set(const std::string& key, Value value);

  std::filesystem::path file_;
  std::map<std::string, Value> values_;
  bool dirty_ = false;
  // The text of the file on disk while it is known to parse: what the next
  // save keeps as the backup.
  std::optional<std::string> diskText_;
  bool failing_ = false;
  double retryAt_ = 0;
  double retryDelay_ = 0;
  bool toldInvalidText_ = false;
};

}  // namespace host
