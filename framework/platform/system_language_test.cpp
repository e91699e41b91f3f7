/*
 * Checks how a locale name becomes one of the game's language names, and which environment
 * variable supplies that locale. One test runs a table through LanguageOfLocale; the other hands
 * LocaleOfEnvironment its own lookup function, so the process's real environment plays no part.
 */
#include "framework/platform/system_language.h"

#include <map>
#include <string>

#include <gtest/gtest.h>

namespace {

// The desktop's locales and the phone's language tags name the same languages.
TEST(SystemLanguage, LocalesAndLanguageTagsNameTheLanguage) {
  // Both separators, either letter case, and a codeset or modifier after the region must be
  // accepted. Plain zh is simplified; names that are not Chinese, the empty one included, give
  // English.
  const std::pair<const char*, const char*> cases[] = {
      {"zh_CN.UTF-8", "ChineseSimplified"},
      {"zh_SG", "ChineseSimplified"},
      {"zh", "ChineseSimplified"},
      {"zh-CN", "ChineseSimplified"},
      {"zh-Hans", "ChineseSimplified"},
      {"zh-Hans-HK", "ChineseSimplified"},  // the script outweighs the region
      {"ZH_tw.Big5", "ChineseTraditional"},
      {"zh_HK.UTF-8@stroke", "ChineseTraditional"},
      {"zh-TW", "ChineseTraditional"},
      {"zh-MO", "ChineseTraditional"},
      {"zh-Hant", "ChineseTraditional"},
      {"zh-Hant-CN", "ChineseTraditional"},
      {"en_US.UTF-8", "English"},
      {"ja-JP", "English"},
      {"zha_CN", "English"},  // Zhuang, not Chinese
      {"C", "English"},
      {"POSIX", "English"},
      {"", "English"},
  };
  for (const auto& [locale, language] : cases)
    EXPECT_EQ(LanguageOfLocale(locale), language) << locale;
}

// LC_ALL outranks LC_MESSAGES, which outranks LANG. A variable set to an empty string counts as
// unset, so the second case falls through to de_DE.
TEST(SystemLanguage, TheEnvironmentIsReadAsTheSystemDoes) {
  struct Case {
    std::map<std::string, std::string> environment;
    const char* locale;
  };
  const Case cases[] = {
      {{{"LC_ALL", "zh_TW.UTF-8"}, {"LC_MESSAGES", "de_DE"}, {"LANG", "en_US"}}, "zh_TW.UTF-8"},
      {{{"LC_ALL", ""}, {"LC_MESSAGES", "de_DE"}, {"LANG", "en_US"}}, "de_DE"},
      {{{"LANG", "zh_CN.UTF-8"}}, "zh_CN.UTF-8"},
      {{}, ""},
  };
  for (const auto& c : cases) {
    // Gives null for an absent name, as the C getenv does.
    auto getenv = [&](const char* name) -> const char* {
      auto found = c.environment.find(name);
      return found == c.environment.end() ? nullptr : found->second.c_str();
    };
    EXPECT_EQ(LocaleOfEnvironment(getenv), c.locale);
  }
}

}  // namespace
