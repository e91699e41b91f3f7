/*
 * Sends log lines to stderr and to the open captures through one process-wide state guarded by a
 * mutex. A LogCapture registers its own address when built and removes it when destroyed, so it
 * has to stay at one place in memory. Captures may end in any order, since each removes only
 * itself.
 */
#include "host/log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace host {
namespace {

struct LogState {
  std::mutex mutex;
  std::vector<LogCapture*> captures;
  LogLevel printLevel = LogLevel::Info;
  bool muted = false;
};

// A function-local static is built on first use, so logging works even from another file's static
// initialisers.
LogState& State() {
  static LogState state;
  return state;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "";
    case LogLevel::Warning:
      return "warning: ";
    case LogLevel::Error:
      return "error: ";
  }
  return "";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  for (auto* c : s.captures) c->lines_.push_back({level, std::string(text)});
  if (!s.muted && level >= s.printLevel) {
    // A string_view need not end in a NUL, so the length is passed along with the pointer.
    std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
  }
}

void Log::SetPrintLevel(LogLevel level) {
  std::lock_guard lock(State().mutex);
  State().printLevel = level;
}

void Log::SetMuted(bool muted) {
  std::lock_guard lock(State().mutex);
  State().muted = muted;
}

LogCapture::LogCapture() {
  std::lock_guard lock(State().mutex);
  State().captures.push_back(this);
}

LogCapture::~LogCapture() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.captures.erase(std::remove(s.captures.begin(), s.captures.end(), this), s.captures.end());
}

bool LogCapture::Contains(std::string_view fragment) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const LogLine& l) { return l.text.find(fragment) != std::string::npos; });
}

bool LogCapture::ContainsError(std::string_view fragment) const {
  return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) {
    return l.level == LogLevel::Error && l.text.find(fragment) != std::string::npos;
  });
}

}  // namespace host
