/*
 * Maps a locale to one of three language names, and finds that locale in the environment.
 */
#include "app/system_language.h"

#include <cstdlib>

#include "host/ascii.h"

std::string LanguageOfLocale(std::string_view locale) {
  // Drops the encoding and modifier, so zh_TW.UTF-8 is compared as zh_tw; without either, the
  // whole text is kept.
  std::string lower = host::AsciiLower(locale.substr(0, locale.find_first_of(".@")));
  if (!lower.starts_with("zh")) return "English";
  for (std::string_view traditional : {"_tw", "_hk", "_mo", "-hant", "_hant"})
    if (lower.find(traditional) != std::string::npos) return "ChineseTraditional";
  return "ChineseSimplified";
}

std::string LocaleOfEnvironment(const std::function<const char*(const char*)>& getenv) {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* text = getenv ? getenv(variable) : std::getenv(variable);
    // A variable set to nothing counts as unset, and the next one is tried.
    if (text && *text) return text;
  }
  return {};
}
