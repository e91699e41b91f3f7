/*
 * Chooses a text resource for each config table and hands the text over, leaving the parsing to
 * the tables. Initialize derives the language and channel from the running engine's state, asks
 * ResourceName for each table's resource and passes the loaded text on. A setter changes only that
 * state, so its value counts from the next load, which Reset forces. ParseAll goes further and
 * makes the tables parse at once.
 */
#include "core/config/config_manager.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/config/config_tables.h"
#include "core/config/decorate_template.h"
#include "core/config/difference_template.h"
#include "core/config/discount_shop_template.h"
#include "core/config/dress_up_template.h"
#include "core/config/level_template.h"
#include "core/config/main_template.h"
#include "core/config/message_template.h"
#include "core/config/npc_template.h"
#include "core/config/orchid_template.h"
#include "core/config/room_template.h"
#include "core/config/sound_template.h"
#include "core/config/story_template.h"
#include "core/config/string_template.h"
#include "core/config/talk_action_template.h"
#include "core/config/task_template.h"
#include "core/config/tool_shop_template.h"
#include "core/config/turn_table_template.h"
#include "host/ascii.h"
#include "host/log.h"
#include "host/text_resource.h"

namespace {

ConfigTables& Run() {
  return ConfigTables::Running("ConfigManager");
}

// The table classes share no common base type, so their static functions are held as plain
// pointers that one loop can call.
struct TableEntry {
  std::string_view name;
  void (*set_text)(std::string);
  void (*parse)();
  const std::vector<ConfigMissingReference>& (*missing)();
};

template <typename T>
TableEntry Entry() {
  return {T::kTableName, &T::SetSerializeCsv, &T::Serialize, &T::MissingReferences};
}

// Load order.
const std::array<TableEntry, 17>& Tables() {
  // The order shows when a load fails: tables before the missing resource hold the new text, those
  // after it keep their earlier one.
  static const std::array<TableEntry, 17> tables{
      Entry<DecorateTemplate>(), Entry<DifferenceTemplate>(), Entry<DiscountShopTemplate>(),
      Entry<DressUpTemplate>(),  Entry<LevelTemplate>(),      Entry<MainTemplate>(),
      Entry<MessageTemplate>(),  Entry<NpcTemplate>(),        Entry<OrchidTemplate>(),
      Entry<RoomTemplate>(),     Entry<SoundTemplate>(),      Entry<StoryTemplate>(),
      Entry<StringTemplate>(),   Entry<TalkActionTemplate>(), Entry<TaskTemplate>(),
      Entry<ToolShopTemplate>(), Entry<TurnTableTemplate>(),
  };
  return tables;
}

// The channels for which a table has its own resource "<table>@<channel>".
struct ChannelVariants {
  std::string_view table;
  std::vector<std::string_view> channels;
};

const std::vector<ChannelVariants>& Variants() {
  // Channels are spelled in lower case because Initialize lower-cases the tag before comparing. A
  // channel not listed for a table, such as "guan", gets the base resource.
  static const std::vector<ChannelVariants> variants{
      {"DecorateTemplate", {"oppo"}},
      {"DressUpTemplate", {"vq233", "vqmmy", "oppo"}},
      {"TalkActionTemplate", {"mi", "mmy", "233", "vivo", "mao", "hykb", "4399", "vqmmy", "vq233"}},
      {"TaskTemplate", {"vqmmy", "vq233"}},
  };
  return variants;
}

}  // namespace

void ConfigManager::SetLanguageConverter(std::shared_ptr<LanguageConverter> converter) {
  Run().converter = std::move(converter);
}

void ConfigManager::SetSystemLanguage(std::string name) {
  Run().systemLanguage = std::move(name);
}

const std::string& ConfigManager::SystemLanguage() {
  return Run().systemLanguage;
}

bool ConfigManager::Initialized() {
  return Run().loaded;
}

const std::string& ConfigManager::Tag() {
  return Run().tag;
}

std::optional<std::string> ConfigManager::ChannelTagOf(std::string_view appTag) {
  static const std::array<std::pair<std::string_view, std::string_view>, 11> channels{{
      {"cn_mi", "mi"},
      {"cn_mmy", "mmy"},
      {"cn_233", "233"},
      {"cn_vivo", "vivo"},
      {"cn_oppo", "oppo"},
      {"cn_mao", "mao"},
      {"cn_hykb", "hykb"},
      {"cn_4399", "4399"},
      {"cn_gu_an", "guan"},
      {"cn_vqmmy", "vqmmy"},
      {"cn_vq233", "vq233"},
  }};
  // Only a full app tag matches: "CN_VIVO" becomes "cn_vivo" and gives "vivo", while "vivo" itself
  // gives nothing.
  std::string tag = host::AsciiLower(appTag);
  for (const auto& [app, channel] : channels) {
    if (tag == app) return std::string(channel);
  }
  return std::nullopt;
}

std::string ConfigManager::ResourceName(std::string_view table, std::string_view channel,
                                        std::string_view language) {
  // The string table varies by language alone and ignores the channel. The comparison is exact, so
  // the caller must already have reduced the language name to "chinese".
  if (table == StringTemplate::kTableName) {
    return language == "chinese" ? "StringTemplate_Chinese" : "StringTemplate";
  }
  for (const auto& v : Variants()) {
    if (v.table != table) continue;
    // For example, "TaskTemplate" with "vqmmy" gives "TaskTemplate@vqmmy", but with "mi" it stays
    // "TaskTemplate".
    if (std::find(v.channels.begin(), v.channels.end(), channel) != v.channels.end()) {
      return std::string(table) + "@" + std::string(channel);
    }
  }
  return std::string(table);
}

const std::vector<std::string_view>& ConfigManager::TableNames() {
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> out;
    for (const auto& t : Tables()) out.push_back(t.name);
    return out;
  }();
  return names;
}

std::string ConfigManager::GetConfigText(const std::string& name) {
  auto text = host::LoadText(std::string(kResourceFolder) + name);
  if (!text) {
    throw ConfigError(ConfigError::Kind::MissingResource, name, 0, 0, "", 0, "",
                      "config table resource not found: " + std::string(kResourceFolder) + name);
  }
  return std::move(*text);
}

void ConfigManager::Initialize() {
  ConfigTables& run = Run();
  if (run.loaded) return;
  // Set before the work starts, so a failed load is not tried again by each later lookup; only
  // Reset starts another.
  run.loaded = true;

  std::string language = host::AsciiLower(run.systemLanguage);
  // "ChineseSimplified" and "ChineseTraditional" both end up as "chinese". The converter runs
  // after this, so it sees the reduced name and its answer is final.
  if (language.find("chinese") != std::string::npos) language = "chinese";
  if (auto converter = run.converter) language = converter->Convert(language);
  const std::string channel = host::AsciiLower(run.tag);

  for (const auto& table : Tables()) {
    table.set_text(GetConfigText(ResourceName(table.name, channel, language)));
  }
}

void ConfigManager::Reset() {
  Run().loaded = false;
  Initialize();
}

void ConfigManager::Reset(const std::string& tag) {
  // The tag must be stored before the reload, which reads it; it then stays in force for later
  // resets without an argument.
  Run().tag = tag;
  Reset();
}

std::vector<std::string> ConfigManager::ParseAll() {
  Initialize();
  // A table that fails here still counts as parsed, so a second call without a reset does not
  // throw for it again.
  for (const auto& table : Tables()) table.parse();
  std::vector<std::string> missing;
  // Collected in a second pass, once no parse has thrown, so the list covers the tables in load
  // order.
  for (const auto& table : Tables()) {
    for (const auto& m : table.missing()) {
      missing.push_back(std::string(table.name) + " " + m.row + " " + m.column + ": " + m.key);
      host::Log::Warning("config reference to a missing row: " + missing.back());
    }
  }
  return missing;
}
