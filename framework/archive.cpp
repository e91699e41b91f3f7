/*
 * Sends each settings call to one of two places: the installed archive when there is one,
 * otherwise the store that Store() picks. That choice is made anew on every call, so installing or
 * removing an archive takes effect at the next call, and nothing here copies values from one
 * storage to the other. Bools have no type of their own in the preference store and travel as
 * ints.
 */
#include "framework/archive.h"

#include "host/engine.h"
#include "host/log.h"

namespace {

// The scratch store is a separate object shared by all calls made without an engine. Its values
// are not carried over once an engine runs, so a later read goes to the engine's own store.
host::Prefs& Store() {
  auto* engine = host::Engine::Instance();
  if (!engine) {
    // Settings before the engine runs go nowhere lasting; say so once.
    static host::Prefs scratch;
    static bool told = false;
    if (!told) host::Log::Error("Archive used with no engine running");
    told = true;
    return scratch;
  }
  return engine->prefs();
}

}  // namespace

// Returns a reference so that SetArchiveInterface can replace the pointer in place. The local
// static is built at first use, which also lets static initializers elsewhere call Archive.
std::shared_ptr<IArchive>& Archive::archiveInterface() {
  static std::shared_ptr<IArchive> archive;
  return archive;
}

void Archive::SetArchiveInterface(std::shared_ptr<IArchive> archive) {
  archiveInterface() = std::move(archive);
}

bool Archive::HasKey(const std::string& key) {
  if (auto& a = archiveInterface()) return a->HasKey(key);
  return Store().HasKey(key);
}

int Archive::GetInt(const std::string& key) {
  if (auto& a = archiveInterface()) return a->GetInt(key);
  return Store().GetInt(key, 0);
}

int Archive::GetInt(const std::string& key, int defaultValue) {
  if (auto& a = archiveInterface()) return a->GetInt(key, defaultValue);
  return Store().GetInt(key, defaultValue);
}

float Archive::GetFloat(const std::string& key) {
  if (auto& a = archiveInterface()) return a->GetFloat(key);
  return Store().GetFloat(key, 0);
}

float Archive::GetFloat(const std::string& key, float defaultValue) {
  if (auto& a = archiveInterface()) return a->GetFloat(key, defaultValue);
  return Store().GetFloat(key, defaultValue);
}

bool Archive::GetBool(const std::string& key) {
  if (auto& a = archiveInterface()) return a->GetBool(key);
  // Only an exact 1 counts as true; a key holding 2 through SetInt reads as false.
  return Store().GetInt(key, 0) == 1;
}

bool Archive::GetBool(const std::string& key, bool defaultValue) {
  if (auto& a = archiveInterface()) return a->GetBool(key, defaultValue);
  // The default goes in as 1 or 0, so the same comparison serves stored and missing values.
  return Store().GetInt(key, defaultValue ? 1 : 0) == 1;
}

std::string Archive::GetString(const std::string& key) {
  if (auto& a = archiveInterface()) return a->GetString(key);
  return Store().GetString(key, "");
}

std::string Archive::GetString(const std::string& key, const std::string& defaultValue) {
  if (auto& a = archiveInterface()) return a->GetString(key, defaultValue);
  return Store().GetString(key, defaultValue);
}

void Archive::SetInt(const std::string& key, int value) {
  if (auto& a = archiveInterface()) return a->SetInt(key, value);
  Store().SetInt(key, value);
}

void Archive::SetFloat(const std::string& key, float value) {
  if (auto& a = archiveInterface()) return a->SetFloat(key, value);
  Store().SetFloat(key, value);
}

void Archive::SetBool(const std::string& key, bool value) {
  if (auto& a = archiveInterface()) return a->SetBool(key, value);
  Store().SetInt(key, value ? 1 : 0);
}

void Archive::SetString(const std::string& key, const std::string& value) {
  if (auto& a = archiveInterface()) return a->SetString(key, value);
  Store().SetString(key, value);
}

void Archive::DeleteKey(const std::string& key) {
  if (auto& a = archiveInterface()) return a->DeleteKey(key);
  Store().DeleteKey(key);
}

void Archive::DeleteAll() {
  if (auto& a = archiveInterface()) return a->DeleteAll();
  Store().DeleteAll();
}

void Archive::Save() {
  if (auto& a = archiveInterface()) return a->Save();
  Store().Save();
}
