#include "host/prefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "host/log.h"

namespace host {
namespace {

using Json = nlohmann::ordered_json;

std::filesystem::path BackupOf(const std::filesystem::path& file) {
  return file.string() + ".bak";
}

// Writes text to path through a temporary file that is synced and renamed,
// so the file is either the old one or the new one, never half of either.
bool WriteAtomically(const std::filesystem::path& path, const std::string& text) {
  auto tmp = path.string() + ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) return false;
  const char* p = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    auto n = ::write(fd, p, left);
    if (n <= 0) {
      ::close(fd);
      ::unlink(tmp.c_str());
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  bool ok = ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  if (!ok || ::rename(tmp.c_str(), path.c_str()) != 0) {
    ::unlink(tmp.c_str());
    return false;
  }
  // Make the rename itself durable.
  int dir = ::open(path.parent_path().empty() ? "." : path.parent_path().c_str(), O_RDONLY);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

}  // namespace

Prefs::Prefs(std::filesystem::path file) : file_(std::move(file)) {
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) {
    if (auto backup = Read(BackupOf(file_))) {
      Log::Warning("preferences file missing; restored from backup " + BackupOf(file_).string());
      values_ = std::move(*backup);
      dirty_ = true;
    }
    return;
  }
  if (auto values = Read(file_)) {
    values_ = std::move(*values);
    return;
  }
  Log::Error("preferences file is corrupt: " + file_.string());
  if (auto backup = Read(BackupOf(file_))) {
    Log::Warning("loaded the last good preferences from " + BackupOf(file_).string());
    values_ = std::move(*backup);
  } else {
    Log::Error("no good backup of the preferences; starting with none");
  }
  // Keep the damaged file for inspection and write a good one.
  std::filesystem::rename(file_, file_.string() + ".corrupt", ec);
  dirty_ = true;
}

std::optional<std::map<std::string, Prefs::Value>> Prefs::Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  Json j = Json::parse(text.str(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  std::map<std::string, Value> values;
  for (auto& [key, v] : j.items()) {
    if (v.is_number_integer()) {
      values[key] = v.get<int>();
    } else if (v.is_number_float()) {
      values[key] = v.get<float>();
    } else if (v.is_string()) {
      values[key] = v.get<std::string>();
    } else {
      return std::nullopt;
    }
  }
  return values;
}

int Prefs::GetInt(const std::string& key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (auto* v = std::get_if<int>(&it->second)) return *v;
  return defaultValue;
}

float Prefs::GetFloat(const std::string& key, float defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (auto* v = std::get_if<float>(&it->second)) return *v;
  return defaultValue;
}

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (auto* v = std::get_if<std::string>(&it->second)) return *v;
  return defaultValue;
}

void Prefs::Set(const std::string& key, Value value) {
  values_[key] = value;
  dirty_ = true;
  if (onWrite) onWrite(key, value);
}

void Prefs::SetInt(const std::string& key, int value) {
  Set(key, value);
}
void Prefs::SetFloat(const std::string& key, float value) {
  Set(key, value);
}
void Prefs::SetString(const std::string& key, const std::string& value) {
  Set(key, value);
}

bool Prefs::HasKey(const std::string& key) const {
  return values_.count(key) > 0;
}

void Prefs::DeleteKey(const std::string& key) {
  if (values_.erase(key)) dirty_ = true;
}

void Prefs::DeleteAll() {
  values_.clear();
  dirty_ = true;
}

bool Prefs::Save() {
  if (!dirty_) return true;
  if (file_.empty()) {
    dirty_ = false;
    return true;
  }
  Json j = Json::object();
  for (auto& [key, v] : values_) std::visit([&](auto& x) { j[key] = x; }, v);
  std::error_code ec;
  if (std::filesystem::exists(file_, ec)) {
    // The file on disk is good (it was read or written by us): it becomes the backup.
    std::filesystem::copy_file(file_, BackupOf(file_),
                               std::filesystem::copy_options::overwrite_existing, ec);
  }
  if (!WriteAtomically(file_, j.dump())) {
    Log::Error("cannot write preferences to " + file_.string());
    return false;
  }
  dirty_ = false;
  return true;
}

}  // namespace host
