#pragma once
// The device language on the desktop, read from the locale the way the
// system's own programs do (LC_ALL, then LC_MESSAGES, then LANG), as a
// language name the config tables understand.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// "zh_CN.UTF-8" -> "ChineseSimplified", "zh_TW" -> "ChineseTraditional",
// anything else (and "C", "POSIX" or nothing) -> "English".
std::string LanguageOfLocale(std::string_view locale);

// The locale the environment names; getenv by default.
std::string LocaleOfEnvironment(const std::function<const char*(const char*)>& getenv = nullptr);
