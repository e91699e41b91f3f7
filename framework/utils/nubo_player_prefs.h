#pragma once
// An in-memory key-value store held as one JSON object; values keep their
// JSON type. Writing it anywhere is the caller's business (ToJson/Serialize).
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

class NuboPlayerPrefs {
 public:
  using Json = nlohmann::ordered_json;

  // A getter met a value of another JSON type, or the store is not an object.
  class TypeError : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };

  static int GetInt(std::string_view key, int defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0);
  // A string value as it is; any other value as its JSON text.
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");

  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);

  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void Clear();

  static std::string ToJson();
  // Replaces the store by the parsed object (nlohmann::json::parse_error for
  // malformed text, TypeError for anything but an object; the store is then
  // unchanged).
  static void Serialize(std::string_view jsonText);
  // Makes that very tree the store: later changes show through both.
  static void Serialize(std::shared_ptr<Json> tree);

 private:
  static std::shared_ptr<Json> sJsonRoot;
  static const Json* Find(std::string_view key);
};
