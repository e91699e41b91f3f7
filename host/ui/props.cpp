/*
 * Reads single template values into fields. Each reader looks for the key first, because indexing
 * a const Json object with a missing key is undefined, and passes the field's present value as the
 * fallback where a converter does the work.
 */
#include "host/ui/props.h"

#include <initializer_list>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "host/log.h"
#include "host/resources.h"

namespace host::ui {
namespace {

// E is deduced from the fallback, as the nested braces of the name list give the compiler no type.
// A missing key returns quietly, while an unlisted name or number, or a value of another kind such
// as 1.5, is logged first.
template <class E>
E JsonEnum(const Json& props, const char* key,
           std::initializer_list<std::pair<const char*, E>> names, E fallback) {
  if (!props.contains(key)) return fallback;
  const auto& v = props[key];
  if (v.is_number_integer()) {
    int i = JsonInt(v, -1);
    for (auto& [n, e] : names)
      if (static_cast<int>(e) == i) return e;
  } else if (v.is_string()) {
    auto s = v.get<std::string>();
    for (auto& [n, e] : names)
      if (s == n) return e;
  }
  Log::Warning(std::string("unknown value of \"") + key + "\": " + v.dump());
  return fallback;
}

}  // namespace

void ReadBool(const Json& p, const char* key, bool& out) {
  // Only a real JSON boolean counts: 1 or "true" leaves the field alone.
  if (p.contains(key) && p[key].is_boolean()) out = p[key].get<bool>();
}
void ReadFloat(const Json& p, const char* key, float& out) {
  if (p.contains(key)) out = JsonFloat(p[key], out);
}
void ReadInt(const Json& p, const char* key, int& out) {
  if (p.contains(key)) out = JsonInt(p[key], out);
}
void ReadString(const Json& p, const char* key, std::string& out) {
  // The type check matters, since get<std::string> throws on a value that is not a string.
  if (p.contains(key) && p[key].is_string()) out = p[key].get<std::string>();
}
void ReadVec2(const Json& p, const char* key, Vec2& out) {
  if (p.contains(key)) out = JsonVec2(p[key], out);
}
void ReadColor(const Json& p, const char* key, Color& out) {
  if (p.contains(key)) out = JsonColor(p[key], out);
}

TextAnchor JsonTextAnchor(const Json& props, const char* key, TextAnchor fallback) {
  return JsonEnum(props, key,
                  {{"UpperLeft", TextAnchor::UpperLeft},
                   {"UpperCenter", TextAnchor::UpperCenter},
                   {"UpperRight", TextAnchor::UpperRight},
                   {"MiddleLeft", TextAnchor::MiddleLeft},
                   {"MiddleCenter", TextAnchor::MiddleCenter},
                   {"MiddleRight", TextAnchor::MiddleRight},
                   {"LowerLeft", TextAnchor::LowerLeft},
                   {"LowerCenter", TextAnchor::LowerCenter},
                   {"LowerRight", TextAnchor::LowerRight}},
                  fallback);
}

void ReadRef(const Json& p, const char* key, ObjectRef& out) {
  // Only the path is stored. The object is looked up at the first Get, so it need not exist yet.
  if (p.contains(key) && p[key].is_string()) out.SetPath(p[key].get<std::string>());
}

}  // namespace host::ui
