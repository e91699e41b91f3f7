#pragma once
// The game's logger: writes to the host's log only while StartPrint is on
// (nothing turns it on, so the game's own lines stay silent). One per run:
// Instance() is the running engine's (std::logic_error when none runs).
#include <string>

class DebugTool {
 public:
  DebugTool() = default;
  DebugTool(const DebugTool&) = delete;
  DebugTool& operator=(const DebugTool&) = delete;

  static DebugTool* Instance();
  void Log(const std::string& s) const;
  void LogError(const std::string& s) const;

  bool StartPrint = false;
};
