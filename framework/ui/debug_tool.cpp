/*
 * Drops lines while StartPrint is off; the tool is a service of the engine, so a new engine starts
 * with a new switch.
 */
#include "framework/ui/debug_tool.h"

#include "framework/utils/running_engine.h"
#include "host/log.h"

DebugTool* DebugTool::Instance() {
  return &utils_host::RunningEngine("DebugTool::Instance").Service<DebugTool>();
}

void DebugTool::Log(const std::string& s) const {
  if (StartPrint) host::Log::Info(s);
}

void DebugTool::LogError(const std::string& s) const {
  if (StartPrint) host::Log::Error(s);
}
