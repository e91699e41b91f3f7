#pragma once
// Test helpers: a throw-away assets folder holding config resources, which
// puts the loader back into its start state when it goes.
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "core/config/config_cells.h"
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

// Loads the game's own data set (assets/Config) for an app tag and a system
// language, as the start-up does, and puts the loader back when done.
class ConfigDataSet {
 public:
  ConfigDataSet() = default;
  ~ConfigDataSet() {
    ConfigManager::sInitialized = false;
    ConfigManager::sTag.clear();
    ConfigManager::onLanguageConvert = nullptr;
    ConfigManager::SetSystemLanguage("English");
  }
  ConfigDataSet(const ConfigDataSet&) = delete;
  ConfigDataSet& operator=(const ConfigDataSet&) = delete;

  static void Load(const std::string& app_tag, const std::string& language = "English") {
    ConfigManager::SetSystemLanguage(language);
    ConfigManager::sTag.clear();
    if (auto channel = ConfigManager::ChannelTagOf(app_tag)) {
      ConfigManager::Reset(*channel);
    } else {
      ConfigManager::Reset();
    }
  }

  // Every app tag with a row of its own.
  static std::vector<std::string> AppTags() {
    return {"en_gp",  "en_ios",  "cn_mi",   "cn_mmy",   "cn_233",   "cn_vivo", "cn_oppo",
            "cn_mao", "cn_hykb", "cn_4399", "cn_gu_an", "cn_vqmmy", "cn_vq233"};
  }

  static std::filesystem::path RepositoryRoot() {
    return std::filesystem::path(GAME_ASSETS_DIR).parent_path();
  }
  static std::filesystem::path AssetsFolder() { return std::filesystem::path(GAME_ASSETS_DIR); }
};

// Splits a list-valued text cell at sep, keeping empty parts.
inline std::vector<std::string> SplitText(const std::string& text, const std::string& sep) {
  std::vector<std::string> out;
  for (auto part : ConfigCells::Split(text, sep)) out.emplace_back(part);
  return out;
}

// Whether text is sep-joined numbers, count of them (or any count when count < 0).
inline bool IsNumberList(const std::string& text, const std::string& sep, int count) {
  auto parts = SplitText(text, sep);
  if (count >= 0 && static_cast<int>(parts.size()) != count) return false;
  for (const auto& p : parts) {
    float v = 0;
    if (!ConfigCells::TryReadFloat(p, v)) return false;
  }
  return true;
}
