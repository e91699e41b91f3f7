/*
 * Keeps one JSON object for the whole process behind static getters and setters. Getters look a
 * key up with Find and use the default only when it is absent; a value of an unsuitable type
 * raises TypeError through WrongType, except in GetString, which returns its JSON text. Serialize
 * swaps the pointer to the tree instead of copying the content.
 */
#include "framework/utils/nubo_player_prefs.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "host/outside_json.h"

// Starts as an empty object so that lookups work before any Serialize. Replacements are checked as
// well, so the pointer is never null.
std::shared_ptr<NuboPlayerPrefs::Json> NuboPlayerPrefs::sJsonRoot =
    std::make_shared<NuboPlayerPrefs::Json>(NuboPlayerPrefs::Json::object());

namespace {

[[noreturn]] void WrongType(std::string_view key, const char* wanted,
                            const nlohmann::ordered_json& v) {
  throw NuboPlayerPrefs::TypeError("\"" + std::string(key) + "\" holds " + v.type_name() +
                                   ", not " + wanted);
}

}  // namespace

// The result points into the live store, so use it before the store is changed again; adding or
// erasing keys can move the values.
const NuboPlayerPrefs::Json* NuboPlayerPrefs::Find(std::string_view key) {
  auto it = sJsonRoot->find(key);
  return it == sJsonRoot->end() ? nullptr : &*it;
}

int NuboPlayerPrefs::GetInt(std::string_view key, int defaultValue) {
  const Json* v = Find(key);
  if (!v) return defaultValue;
  if (!v->is_number_integer()) WrongType(key, "an integer", *v);
  // The JSON library holds parsed non-negative integers as unsigned and negative ones as signed,
  // so each form needs its own range check before narrowing.
  if (v->is_number_unsigned()) {
    auto u = v->get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<int>::max())) WrongType(key, "an int", *v);
    return static_cast<int>(u);
  }
  auto i = v->get<int64_t>();
  if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
    WrongType(key, "an int", *v);
  return static_cast<int>(i);
}

float NuboPlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
  const Json* v = Find(key);
  if (!v) return defaultValue;
  // No conversion takes place: a stored 3 is an integer and is refused, while 3.0 is accepted.
  if (!v->is_number_float()) WrongType(key, "a float", *v);
  return static_cast<float>(v->get<double>());
}

std::string NuboPlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  const Json* v = Find(key);
  if (!v) return std::string(defaultValue);
  if (v->is_string()) return v->get<std::string>();
  return v->dump();
}

void NuboPlayerPrefs::SetInt(std::string_view key, int value) {
  (*sJsonRoot)[std::string(key)] = value;
}

void NuboPlayerPrefs::SetFloat(std::string_view key, float value) {
  (*sJsonRoot)[std::string(key)] = static_cast<double>(value);
}

void NuboPlayerPrefs::SetString(std::string_view key, std::string_view value) {
  (*sJsonRoot)[std::string(key)] = std::string(value);
}

bool NuboPlayerPrefs::HasKey(std::string_view key) {
  return Find(key) != nullptr;
}

void NuboPlayerPrefs::DeleteKey(std::string_view key) {
  auto it = sJsonRoot->find(key);
  if (it != sJsonRoot->end()) sJsonRoot->erase(it);
}

// Empties the object in place, so a tree shared through Serialize is emptied for its other holders
// too.
void NuboPlayerPrefs::Clear() {
  *sJsonRoot = Json::object();
}

std::string NuboPlayerPrefs::ToJson() {
  return sJsonRoot->dump();
}

void NuboPlayerPrefs::Serialize(std::string_view jsonText) {
  // Parsing finishes before the store is touched, so malformed text leaves the old content
  // standing.
  auto tree = std::make_shared<Json>(host::ParseOutsideJson(jsonText));
  Serialize(std::move(tree));
}

void NuboPlayerPrefs::Serialize(std::shared_ptr<Json> tree) {
  if (!tree || !tree->is_object()) throw TypeError("the store must be a JSON object");
  sJsonRoot = std::move(tree);
}
