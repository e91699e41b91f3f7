/*
 * Finds the locale the environment names and reduces a locale to one of three language names, with
 * an empty locale coming out as English.
 */
#include "framework/platform/system_language.h"

#include <algorithm>
#include <cstdlib>

#include "host/ascii.h"

std::string LanguageOfLocale(std::string_view locale) {
  // A POSIX locale (language_TERRITORY.codeset@modifier) and a language tag
  // (language-Script-REGION) read alike once "-" is "_".
  std::string lower = host::AsciiLower(locale.substr(0, locale.find_first_of(".@")));
  std::replace(lower.begin(), lower.end(), '-', '_');
  if (lower.substr(0, lower.find('_')) != "zh") return "English";
  // The added underscore lets a last part match like a middle one: "zh_tw" becomes "zh_tw_", which
  // holds "_tw_".
  lower += '_';
  // Tested before the regions, so that "zh-Hans-HK" comes out as simplified.
  if (lower.find("_hans_") != std::string::npos) return "ChineseSimplified";
  for (std::string_view traditional : {"_tw_", "_hk_", "_mo_", "_hant_"})
    if (lower.find(traditional) != std::string::npos) return "ChineseTraditional";
  return "ChineseSimplified";
}

std::string LocaleOfEnvironment(const std::function<const char*(const char*)>& getenv) {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* text = getenv ? getenv(variable) : std::getenv(variable);
    // A variable set to nothing is passed over and the next one decides.
    if (text && *text) return text;
  }
  return {};
}
