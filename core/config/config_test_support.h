#pragma once
// Test helpers: a throw-away assets folder holding config resources, which
// puts the loader back into its start state when it goes.
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>

#include "core/config/config_manager.h"
#include "host/assets_path.h"

class ConfigAssetsFolder {
 public:
  ConfigAssetsFolder() : previous_root_(host::AssetsRoot()) {
    std::random_device rd;
    root_ = std::filesystem::temp_directory_path() /
            ("config_test_" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(root_ / "Config");
    host::SetAssetsRoot(root_);
  }
  ~ConfigAssetsFolder() {
    host::SetAssetsRoot(previous_root_);
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
    ConfigManager::sInitialized = false;
    ConfigManager::sTag.clear();
    ConfigManager::onLanguageConvert = nullptr;
    ConfigManager::SetSystemLanguage("English");
  }
  ConfigAssetsFolder(const ConfigAssetsFolder&) = delete;
  ConfigAssetsFolder& operator=(const ConfigAssetsFolder&) = delete;

  // Writes Config/<name>.txt.
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(root_ / "Config" / (name + ".txt"), std::ios::binary) << text;
  }
  void Remove(const std::string& name) {
    std::filesystem::remove(root_ / "Config" / (name + ".txt"));
  }

  // Every resource the loader may choose, each holding its own name as text
  // (so tests can see which one a table received).
  void WriteEveryResourceNamedAfterItself() {
    for (const std::string& name : AllResourceNames()) Write(name, name);
  }

  // Every base resource with one valid row of empty cells, for tests that
  // then hand tables their own texts.
  void WriteMinimalTables();

  static std::vector<std::string> AllResourceNames() {
    std::vector<std::string> names;
    for (auto table : ConfigManager::TableNames()) names.emplace_back(table);
    names.emplace_back("StringTemplate_Chinese");
    for (const char* v : {"DecorateTemplate@oppo", "DressUpTemplate@vq233", "DressUpTemplate@vqmmy",
                          "DressUpTemplate@oppo", "TaskTemplate@vq233", "TaskTemplate@vqmmy"}) {
      names.emplace_back(v);
    }
    for (const char* c : {"mi", "mmy", "233", "vivo", "mao", "hykb", "4399", "vqmmy", "vq233"}) {
      names.push_back(std::string("TalkActionTemplate@") + c);
    }
    return names;
  }

 private:
  std::filesystem::path previous_root_;
  std::filesystem::path root_;
};

inline void ConfigAssetsFolder::WriteMinimalTables() {
  for (const std::string& name : AllResourceNames()) {
    // Forty empty cells are more than any table reads.
    std::string row = "row";
    for (int i = 0; i < 40; ++i) row += "%^%";
    Write(name, row);
  }
}
