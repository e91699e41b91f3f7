/*
 * Fixtures that change process-wide state in their constructor and restore it in their destructor:
 * a temporary folder, the environment and the assets root. TempAssets builds on TempDir and clears
 * the resource cache on both switches, so nothing loaded under one root is served under the other.
 */
#include "host/testing/test_support.h"

#include <cstdlib>
#include <fstream>
#include <random>

#include "host/assets_path.h"
#include "host/resources.h"

namespace host::testing {

TempDir::TempDir() {
  std::random_device rd;
  path_ = std::filesystem::temp_directory_path() /
          ("host-test-" + std::to_string(rd()) + std::to_string(rd()));
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  // The error_code overload reports failure without throwing, which in a destructor would
  // terminate the program.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

ClearedEnvironment::ClearedEnvironment(std::initializer_list<const char*> names) {
  for (const char* name : names) {
    const char* value = std::getenv(name);
    // nullopt marks an unset variable, as distinct from one set to an empty string.
    saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    unsetenv(name);
  }
}

ClearedEnvironment::~ClearedEnvironment() {
  for (const auto& [name, value] : saved_) {
    if (value)
      setenv(name.c_str(), value->c_str(), 1);
    else
      unsetenv(name.c_str());
  }
}

TempAssets::TempAssets() : previous_(AssetsRoot()) {
  SetAssetsRoot(dir_.path());
  Resources::ClearCache();
}

TempAssets::~TempAssets() {
  // The members are destroyed after this body, so the root points back before the folder is
  // deleted.
  SetAssetsRoot(previous_);
  Resources::ClearCache();
}

void TempAssets::Write(const std::string& relative, const std::string& text) const {
  auto file = dir_.path() / relative;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

}  // namespace host::testing
