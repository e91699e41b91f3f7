#pragma once
// The loader of the seventeen config tables: picks for every table the text
// resource of the channel and language (resources "Config/<name>"), reads it
// and hands it to the table, which parses it on its first lookup. What it
// chose and loaded belongs to the running engine (config_tables.h).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/config/language_converter.h"

class ConfigManager {
 public:
  // Applied to the lower-cased system language name before the language
  // variant is chosen; null (the default) uses the name as it stands.
  static void SetLanguageConverter(std::shared_ptr<LanguageConverter> converter);
  // Whether the loader has handed out the texts since the last reset.
  static bool Initialized();
  // The channel tag ("vivo", "oppo", ...; empty for none).
  static const std::string& Tag();

  static constexpr std::string_view kResourceFolder = "Config/";

  // Runs the loader unless it has run since the last reset. Throws ConfigError
  // when a resource is missing; the loader then stays marked as run.
  static void Initialize();
  static void Reset();
  static void Reset(const std::string& tag);

  // The text of the resource "Config/<name>"; throws ConfigError when there is none.
  static std::string GetConfigText(const std::string& name);

  // The device language's name as the platform reports it ("English",
  // "ChineseSimplified"); the start-up sets it, "English" until then.
  static void SetSystemLanguage(std::string name);
  static const std::string& SystemLanguage();

  // The channel tag of an app tag (compared in lower case), or nothing for an
  // app tag that is not a channel (such as "en_gp").
  static std::optional<std::string> ChannelTagOf(std::string_view appTag);

  // The resource a table reads for a channel tag and a language name ("chinese" or other).
  static std::string ResourceName(std::string_view table, std::string_view channel,
                                  std::string_view language);

  // The table class names in load order.
  static const std::vector<std::string_view>& TableNames();

  // Parses every table now, so that a malformed one is found at start-up;
  // throws the first ConfigError. Returns (and logs as warnings) the
  // reference-list parts that name no row, as "Table row column: key".
  static std::vector<std::string> ParseAll();
};
