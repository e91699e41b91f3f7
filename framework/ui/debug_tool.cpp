#include "framework/ui/debug_tool.h"

#include "host/log.h"

DebugTool* DebugTool::Instance() {
  if (!_Instance) {
    static DebugTool instance;  // the constructor stores itself
  }
  return _Instance;
}

void DebugTool::Log(const std::string& s) const {
  if (StartPrint) host::Log::Info(s);
}

void DebugTool::LogError(const std::string& s) const {
  if (StartPrint) host::Log::Error(s);
}
