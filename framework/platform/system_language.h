#pragma once
// The device language as the config tables name it ("English",
// "ChineseSimplified", "ChineseTraditional"), from a locale: the phone's
// bridge answers the device's language tag ("zh-CN", "zh-Hant-TW"); on the
// desktop it is the locale the environment names, read the way the system's
// own programs do (LC_ALL, then LC_MESSAGES, then LANG).
#include <functional>
#include <string>
#include <string_view>

// "zh_CN.UTF-8", "zh-CN", "zh-Hans" -> "ChineseSimplified"; "zh_TW",
// "zh-HK", "zh-Hant-CN" -> "ChineseTraditional" (a script, Hans or Hant,
// outweighs the region); anything else (and "C",
// "POSIX" or nothing) -> "English".
std::string LanguageOfLocale(std::string_view locale);

// The locale the environment names; getenv by default.
std::string LocaleOfEnvironment(const std::function<const char*(const char*)>& getenv = nullptr);
