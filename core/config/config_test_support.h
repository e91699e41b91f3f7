#pragma once
// Test helpers: a throw-away assets folder holding config resources, and the
// game's own data set. The tables belong to the running engine: a test that
// loads them runs one, and the next engine starts with nothing loaded.
#include <filesystem>
#include <string>
#include <vector>

#include "core/config/config_cells.h"
#include "core/config/config_manager.h"
#include "host/engine.h"
#include "host/testing/test_support.h"

// Runs the loader for an app tag as the start-up does: Reset(channel) for a
// channel's app tag, else with the empty tag.
inline void LoadConfigForAppTag(const std::string& app_tag) {
  ConfigManager::Reset(ConfigManager::ChannelTagOf(app_tag).value_or(""));
}

class ConfigAssetsFolder {
 public:
  ConfigAssetsFolder() = default;
  ConfigAssetsFolder(const ConfigAssetsFolder&) = delete;
  ConfigAssetsFolder& operator=(const ConfigAssetsFolder&) = delete;

  // Writes Config/<name>.txt.
  void Write(const std::string& name, const std::string& text) {
    assets_.Write("Config/" + name + ".txt", text);
  }
  void Remove(const std::string& name) {
    std::filesystem::remove(assets_.path() / "Config" / (name + ".txt"));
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
  host::testing::TempAssets assets_;
};

inline void ConfigAssetsFolder::WriteMinimalTables() {
  for (const std::string& name : AllResourceNames()) {
    // Forty empty cells are more than any table reads; the sale's discount
    // factor must lie in (0, 1].
    std::string row = name == "DiscountShopTemplate" ? "row%^%%^%%^%1" : "row";
    for (int i = 0; i < 40; ++i) row += "%^%";
    Write(name, row);
  }
}

// Loads the game's own data set (assets/Config) for an app tag and a system
// language, as the start-up does.
class ConfigDataSet {
 public:
  static void Load(const std::string& app_tag, const std::string& language = "English") {
    ConfigManager::SetSystemLanguage(language);
    LoadConfigForAppTag(app_tag);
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
