#pragma once
// Turns the lower-cased system language name into the language whose table
// variants are loaded (ConfigManager::SetLanguageConverter). This game
// installs none: the name is used as it stands.
#include <string>

class LanguageConverter {
 public:
  virtual ~LanguageConverter() = default;
  virtual std::string Convert(std::string language) = 0;
};
