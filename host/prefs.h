#pragma once
// The key-value preference store: ints, floats and strings.
//
// One JSON file. Changes reach the disk atomically (temporary file, fsync,
// rename) when Save is called; the engine calls it at the end of every frame
// that changed something, on focus loss and on quit. The previous good file
// is kept beside it as "<file>.bak"; a corrupt or truncated file is logged
// and the backup is loaded in its place, so the game always starts.
// Without a file the store lives in memory only.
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
  // Writes pending changes; false (and a log line) when the disk refused.
  bool Save();
  const std::filesystem::path& file() const { return file_; }

  // Called with the key after each write (for event logs).
  std::function<void(const std::string& key, const Value& value)> onWrite;

 private:
  static std::optional<std::map<std::string, Value>> Read(const std::filesystem::path& file);
  void Set(const std::string& key, Value value);

  std::filesystem::path file_;
  std::map<std::string, Value> values_;
  bool dirty_ = false;
};

}  // namespace host
