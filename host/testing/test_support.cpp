#include "host/testing/test_support.h"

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
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

TempAssets::TempAssets() : previous_(AssetsRoot()) {
  SetAssetsRoot(dir_.path());
  Resources::ClearCache();
}

TempAssets::~TempAssets() {
  SetAssetsRoot(previous_);
  Resources::ClearCache();
}

void TempAssets::Write(const std::string& relative, const std::string& text) const {
  auto file = dir_.path() / relative;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

}  // namespace host::testing
