/*
 * Keeps typed preferences in memory and stores them as one JSON object, with the previous good
 * file beside it as a backup. The constructor loads the file, or the backup when the file is
 * missing or unreadable as preferences. Setters and deletes change only memory and mark it dirty;
 * nothing reaches the disk until Save or SaveNow. Failed saves keep the data dirty and are retried
 * no sooner than a growing delay allows, so Save has to be called again for a retry to happen.
 */
#include "host/prefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#include "host/log.h"
#include "host/outside_json.h"
#include "host/utf8.h"

namespace host {
namespace {

using Json = nlohmann::ordered_json;

// Seconds, the unit of Now(). Repeated failures wait 1, 2, 4, 8, 16, 32, then 60 each time.
constexpr double kFirstRetryDelay = 1;
constexpr double kLongestRetryDelay = 60;

std::filesystem::path BackupOf(const std::filesystem::path& file) {
  return file.string() + ".bak";
}

// Reads errno, so it must run before the close and unlink calls of the cleanup, which may
// overwrite it.
std::string Reason(const char* what, const std::string& path) {
  return std::string(what) + " " + path + ": " + std::strerror(errno);
}

// Writes text to path through a temporary file that is synced and renamed,
// so the file is either the old one or the new one, never half of either.
// On failure the reason is returned and the old file is untouched.
std::optional<std::string> WriteAtomically(const std::filesystem::path& path,
                                           const std::string& text) {
  // The temporary file sits in the target's directory, because rename cannot replace a file across
  // file systems.
  auto tmp = path.string() + ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) return Reason("cannot create", tmp);
  const char* p = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    auto n = ::write(fd, p, left);
    // A signal interrupted the call before anything was written; the same bytes are tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write of zero bytes sets no errno, so one is supplied for Reason to report.
      if (n == 0) errno = ENOSPC;
      auto reason = Reason("cannot write", tmp);
      ::close(fd);
      ::unlink(tmp.c_str());
      return reason;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  // Syncing before the rename matters: otherwise a power cut could leave the new name pointing at
  // data that never reached the disk.
  if (::fsync(fd) != 0) {
    auto reason = Reason("cannot sync", tmp);
    ::close(fd);
    ::unlink(tmp.c_str());
    return reason;
  }
  if (::close(fd) != 0) {
    auto reason = Reason("cannot close", tmp);
    ::unlink(tmp.c_str());
    return reason;
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    auto reason = Reason("cannot rename into", path.string());
    ::unlink(tmp.c_str());
    return reason;
  }
  // Make the rename itself durable.
  int dir = ::open(path.parent_path().empty() ? "." : path.parent_path().c_str(), O_RDONLY);
  // Failure here is ignored, since the new file is already in place under its name.
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return std::nullopt;
}

// One stored JSON value as a store value; nothing (and a log line) for a value
// the store cannot hold.
std::optional<Prefs::Value> FromJson(const std::string& key, const Json& v) {
  constexpr auto kMin = std::numeric_limits<int>::min();
  constexpr auto kMax = std::numeric_limits<int>::max();
  if (v.is_number_unsigned() || v.is_number_integer()) {
    int clamped;
    bool inRange;
    // Unsigned values are read separately because a number above the int64 range would turn
    // negative if read as signed. For example, 3000000000 is past kMax and reads as 2147483647.
    if (v.is_number_unsigned()) {
      auto u = v.get<std::uint64_t>();
      inRange = u <= static_cast<std::uint64_t>(kMax);
      clamped = inRange ? static_cast<int>(u) : kMax;
    } else {
      auto i = v.get<std::int64_t>();
      inRange = i >= kMin && i <= kMax;
      clamped = static_cast<int>(std::clamp<std::int64_t>(i, kMin, kMax));
    }
    if (!inRange)
      Log::Warning("preference " + key + " = " + v.dump() + " is past the int range; reads as " +
                   std::to_string(clamped));
    return clamped;
  }
  if (v.is_number_float()) {
    double d = v.get<double>();
    // A double such as 1e300 has no float equivalent, so it falls through to the drop below, as do
    // booleans, nulls, arrays and objects.
    if (std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max())
      return static_cast<float>(d);
  } else if (v.is_string()) {
    return v.get<std::string>();
  }
  Log::Error("preference " + key + " = " + v.dump() + " cannot be held; dropped");
  return std::nullopt;
}

}  // namespace

Prefs::Prefs(std::filesystem::path file) : file_(std::move(file)) {
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) {
    if (auto backup = Read(BackupOf(file_))) {
      Log::Warning("preferences file missing; restored from backup " + BackupOf(file_).string());
      values_ = std::move(backup->values);
      // Makes the next Save recreate the main file. diskText_ stays unset, so that Save leaves the
      // backup alone.
      dirty_ = true;
    }
    return;
  }
  if (auto contents = Read(file_)) {
    values_ = std::move(contents->values);
    diskText_ = std::move(contents->text);
    return;
  }
  Log::Error("preferences file is corrupt: " + file_.string());
  if (auto backup = Read(BackupOf(file_))) {
    Log::Warning("loaded the last good preferences from " + BackupOf(file_).string());
    values_ = std::move(backup->values);
  } else {
    Log::Error("no good backup of the preferences; starting with none");
  }
  // Keep the damaged file for inspection and write a good one. When it cannot
  // be moved aside it stays where it is, but it never becomes the backup.
  std::filesystem::rename(file_, file_.string() + ".corrupt", ec);
  if (ec)
    Log::Error("cannot move the damaged preferences aside to " + file_.string() +
               ".corrupt: " + ec.message());
  // Set even when no backup was found, so the next Save writes a good file in either case.
  // diskText_ is still unset here, which keeps the damaged text out of the backup.
  dirty_ = true;
}

// Gives nothing when the file cannot be opened, does not parse, nests too deep or is not an
// object. A single value that cannot be held is only left out; the raw text still contains it and
// so carries it into the backup.
std::optional<Prefs::Contents> Prefs::Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  Json j = ParseOutsideJsonOrDiscarded(text.str(), "preferences " + file.string());
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  Contents contents;
  for (auto& [key, v] : j.items())
    if (auto value = FromJson(key, v)) contents.values[key] = std::move(*value);
  contents.text = text.str();
  return contents;
}

double Prefs::Now() const {
  // The steady clock is unaffected by changes to the system time, so retry delays stay correct.
  if (clock) return clock();
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

int Prefs::GetInt(const std::string& key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  // Types are not converted: a key stored as a float gives the default here, and the other getters
  // are equally strict.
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
  auto it = values_.find(key);
  // Storing an equal value neither dirties the store nor calls onWrite. The variant compares type
  // as well, so replacing int 1 with float 1 counts as a change.
  if (it != values_.end() && it->second == value) return;
  values_[key] = value;
  dirty_ = true;
  if (onWrite) onWrite(key, value);
}

void Prefs::SetInt(const std::string& key, int value) {
  Set(key, value);
}

void Prefs::SetFloat(const std::string& key, float value) {
  // JSON has no form for NaN or infinity; they would be written as null and dropped at the next
  // load.
  if (!std::isfinite(value)) {
    Log::Error("preference " + key + ": a value that is not a finite number is not stored");
    return;
  }
  Set(key, value);
}

void Prefs::SetString(const std::string& key, const std::string& value) {
  if (IsValidUtf8(value)) return Set(key, value);
  if (!toldInvalidText_)
    Log::Warning("preference " + key +
                 ": text that is not UTF-8 is stored with its bad bytes replaced");
  // The warning is given once per Prefs object, whichever key comes first; later bad texts are
  // repaired silently.
  toldInvalidText_ = true;
  Set(key, ValidUtf8(value));
}

bool Prefs::HasKey(const std::string& key) const {
  return values_.count(key) > 0;
}

void Prefs::DeleteKey(const std::string& key) {
  // Deleting an absent key causes no save, and deletions do not call onWrite.
  if (values_.erase(key)) dirty_ = true;
}

void Prefs::DeleteAll() {
  if (values_.empty()) return;
  values_.clear();
  dirty_ = true;
}

// True means nothing is left to write; false means the write failed or its retry is not due yet.
bool Prefs::Save() {
  if (!dirty_) return true;
  // Without a path the preferences live in memory only, and saving counts as done.
  if (file_.empty()) {
    dirty_ = false;
    return true;
  }
  const double now = Now();
  if (failing_ && now < retryAt_) return false;

  Json j = Json::object();
  for (auto& entry : values_) std::visit([&](auto& x) { j[entry.first] = x; }, entry.second);
  // Every text is valid UTF-8 by now; replacing stays as a last guard.
  const std::string text = j.dump(-1, ' ', false, Json::error_handler_t::replace);

  std::optional<std::string> failure;
  if (diskText_) {
    // The file on disk parsed: it becomes the backup. A failed backup leaves
    // the old one whole; the save goes on, since the new file is good too.
    if (auto reason = WriteAtomically(BackupOf(file_), *diskText_))
      if (!failing_) Log::Warning("cannot keep the preferences backup: " + *reason);
  }
  failure = WriteAtomically(file_, text);
  if (failure) {
    if (!failing_)
      Log::Error("cannot save preferences to " + file_.string() + " (" + *failure +
                 "); progress is not being saved, retrying");
    failing_ = true;
    // If the first failure comes at time 10, the next try is allowed from 11; failing then doubles
    // the delay to 2 and moves it to 13. dirty_ stays set throughout.
    retryDelay_ =
        retryDelay_ == 0 ? kFirstRetryDelay : std::min(retryDelay_ * 2, kLongestRetryDelay);
    retryAt_ = now + retryDelay_;
    if (onSaveFailure) onSaveFailure(*failure);
    return false;
  }
  // The text now on disk becomes the backup at the next save, so the backup trails by one: after
  // saving A and then B, the file holds B and the backup A.
  diskText_ = text;
  dirty_ = false;
  if (failing_) {
    Log::Warning("preferences saved again to " + file_.string());
    failing_ = false;
    retryDelay_ = 0;
    // An empty reason tells the listener that saving works again; it is sent only after an earlier
    // failure.
    if (onSaveFailure) onSaveFailure("");
  }
  return true;
}

bool Prefs::SaveNow() {
  // Lifts the current wait but keeps retryDelay_, so another failure still lengthens the delay.
  retryAt_ = 0;
  return Save();
}

}  // namespace host
