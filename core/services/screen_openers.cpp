/*
 * Keeps a process-wide table from popup name to opener, where registering a name again replaces
 * its opener.
 */
#include "core/services/screen_openers.h"

#include <map>

#include "host/log.h"

namespace {
// Built on first use, so code that registers during static initialization finds it ready.
std::map<std::string, ScreenOpeners::Opener>& Table() {
  static std::map<std::string, ScreenOpeners::Opener> table;
  return table;
}
}  // namespace

void ScreenOpeners::Register(const std::string& name, Opener opener) {
  Table()[name] = std::move(opener);
}

bool ScreenOpeners::Open(const std::string& name, const std::string& argument) {
  auto it = Table().find(name);
  // Calling an empty function would throw, so it counts as no opener.
  if (it == Table().end() || !it->second) {
    host::Log::Warning("no popup " + name + " to open; nothing done");
    return false;
  }
  return it->second(argument);
}

bool ScreenOpeners::Has(const std::string& name) {
  return Table().count(name) > 0;
}

std::vector<std::string> ScreenOpeners::Names() {
  std::vector<std::string> names;
  for (const auto& [name, opener] : Table()) names.push_back(name);
  return names;
}
