/*
 * Turns entries of a JSON property object into typed values for the property lists. The typed
 * overloads share one lookup, which yields a pointer only when the key is present and its value
 * has the accepted shape; the overload then converts that value and reports success. An absent key
 * passes silently, while a value of the wrong shape is logged with its text. Either way the
 * caller's variable keeps what it held, so a field's default survives.
 */
#include "host/properties.h"

#include <nlohmann/json.hpp>

#include "host/log.h"
#include "host/resources.h"

namespace host {
namespace {

// The value at key when present; a present value failing accepts() is logged.
template <class Accepts>
const Json* Value(const Json& props, const char* key, Accepts accepts, const char* kind) {
  // The result points into props, so it holds only while props lives unchanged.
  if (!props.is_object()) return nullptr;
  auto it = props.find(key);
  if (it == props.end()) return nullptr;
  if (accepts(*it)) return &*it;
  Log::Warning(std::string("property \"") + key + "\" is not " + kind + ": " + it->dump());
  return nullptr;
}

// Elements past the second are not looked at, so [1, 2] passes for a Vec3 too; the current value
// goes along to the conversion as its fallback.
bool IsVector(const Json& v) {
  return v.is_array() && v.size() >= 2 && v[0].is_number() && v[1].is_number();
}

}  // namespace

bool ReadProperty(const Json& props, const char* key, bool& out) {
  auto* v = Value(
      props, key, [](const Json& j) { return j.is_boolean(); }, "true or false");
  if (v) out = v->get<bool>();
  return v;
}

bool ReadProperty(const Json& props, const char* key, int& out) {
  auto* v = Value(
      props, key, [](const Json& j) { return j.is_number(); }, "a number");
  if (v) out = JsonInt(*v, out);
  return v;
}

bool ReadProperty(const Json& props, const char* key, float& out) {
  auto* v = Value(
      props, key, [](const Json& j) { return j.is_number(); }, "a number");
  if (v) out = JsonFloat(*v, out);
  return v;
}

bool ReadProperty(const Json& props, const char* key, double& out) {
  auto* v = Value(
      props, key, [](const Json& j) { return j.is_number(); }, "a number");
  if (v) out = v->get<double>();
  return v;
}

bool ReadProperty(const Json& props, const char* key, std::string& out) {
  auto* v = Value(
      props, key, [](const Json& j) { return j.is_string(); }, "a text");
  if (v) out = v->get<std::string>();
  return v;
}

bool ReadProperty(const Json& props, const char* key, Vec2& out) {
  auto* v = Value(props, key, IsVector, "a vector");
  if (v) out = JsonVec2(*v, out);
  return v;
}

bool ReadProperty(const Json& props, const char* key, Vec3& out) {
  auto* v = Value(props, key, IsVector, "a vector");
  if (v) out = JsonVec3(*v, out);
  return v;
}

bool ReadProperty(const Json& props, const char* key, Color& out) {
  auto* v = Value(
      props, key, [](const Json& j) { return j.is_string() || (j.is_array() && j.size() >= 3); },
      "a colour");
  if (v) out = JsonColor(*v, out);
  return v;
}

bool ReadProperty(const Json& props, const char* key, std::vector<std::string>& out) {
  auto* v = Value(
      props, key,
      [](const Json& j) {
        // An empty list passes and replaces the old contents with nothing; a single element that
        // is not a text rejects the whole list.
        if (!j.is_array()) return false;
        for (const auto& e : j)
          if (!e.is_string()) return false;
        return true;
      },
      "a list of texts");
  if (v) out = v->get<std::vector<std::string>>();
  return v;
}

bool ReadNumbers(const Json& props, const char* key, float* out, std::size_t count) {
  auto* v = Value(
      props, key,
      [count](const Json& j) {
        if (!j.is_array() || j.size() != count) return false;
        for (const auto& e : j)
          if (!e.is_number()) return false;
        return true;
      },
      "a list of numbers of the right length");
  // out must already hold count values, since each one is handed over as the fallback for its own
  // slot.
  if (v)
    for (std::size_t i = 0; i < count; ++i) out[i] = JsonFloat((*v)[i], out[i]);
  return v;
}

bool ReadProperty(const Json& props, const char* key, Rect& out) {
  // Starts from the current rectangle because ReadNumbers reads its array as fallbacks.
  float r[4] = {out.x, out.y, out.width, out.height};
  if (!ReadNumbers(props, key, r, 4)) return false;
  out = {r[0], r[1], r[2], r[3]};
  return true;
}

const Json* FindProperty(const Json& props, const char* key) {
  if (!props.is_object()) return nullptr;
  auto it = props.find(key);
  return it == props.end() ? nullptr : &*it;
}

bool ReadEnumProperty(const Json& props, const char* key,
                      const std::vector<std::pair<const char*, int>>& names, int& out) {
  if (!props.is_object() || !props.contains(key)) return false;
  // Indexing a const object requires the key to exist, which the contains check has settled.
  const auto& v = props[key];
  if (v.is_number_integer()) {
    // With names Round = 0 and Square = 1, both 1 and "Square" give 1, while 7 matches nothing and
    // reaches the warning with out unchanged. A number written as 1.0 is not an integer to the
    // parser and is warned about too.
    int i = JsonInt(v, -1);
    for (auto& [name, value] : names)
      if (value == i) {
        out = value;
        return true;
      }
  } else if (v.is_string()) {
    auto s = v.get<std::string>();
    for (auto& [name, value] : names)
      if (s == name) {
        out = value;
        return true;
      }
  }
  Log::Warning(std::string("unknown value of \"") + key + "\": " + v.dump());
  return false;
}

}  // namespace host
