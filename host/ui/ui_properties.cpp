// Template property readers of the interface's own value types.
#include <nlohmann/json.hpp>

#include "host/log.h"
#include "host/ui/dropdown.h"
#include "host/ui/layout_group.h"
#include "host/ui/object_ref.h"
#include "host/ui/sprite.h"
#include "host/ui/ui_behaviour.h"

namespace host::ui {
namespace {

// Reads a path under key and replaces out with what load returns for it. Without a readable path
// out keeps its value and the result is false; true says only that a path was read, whatever load
// gave back.
template <class Loaded, class LoadFn>
bool ReadLoaded(const Json& props, const char* key, std::shared_ptr<Loaded>& out, LoadFn load) {
  std::string path;
  if (!host::ReadProperty(props, key, path)) return false;
  out = load(path);
  return true;
}

}  // namespace

bool ReadProperty(const Json& props, const char* key, std::shared_ptr<Sprite>& out) {
  return ReadLoaded(props, key, out, LoadSprite);
}
bool ReadProperty(const Json& props, const char* key, std::shared_ptr<Texture>& out) {
  return ReadLoaded(props, key, out, LoadTexture);
}
bool ReadProperty(const Json& props, const char* key, std::shared_ptr<Material>& out) {
  return ReadLoaded(props, key, out, LoadMaterial);
}

bool ReadProperty(const Json& props, const char* key, ObjectRef& out) {
  std::string path;
  if (!host::ReadProperty(props, key, path)) return false;
  out.SetPath(std::move(path));
  return true;
}

bool ReadProperty(const Json& props, const char* key, std::vector<ObjectRef>& out) {
  std::vector<std::string> paths;
  // Read into a separate list first, so a failed read leaves out as it was; a successful one
  // replaces the old references instead of adding to them.
  if (!host::ReadProperty(props, key, paths)) return false;
  out.clear();
  for (auto& path : paths) out.emplace_back(std::move(path));
  return true;
}

bool ReadProperty(const Json& props, const char* key, TextAnchor& out) {
  // The numbers below must follow the order of TextAnchor, because AnchorX and AnchorY compute
  // with them: LowerCenter is 7, where 7 % 3 = 1 gives x 0.5 and 7 / 3 = 2 gives y 1.
  int value = static_cast<int>(out);
  if (!ReadEnumProperty(props, key,
                        {{"UpperLeft", 0},
                         {"UpperCenter", 1},
                         {"UpperRight", 2},
                         {"MiddleLeft", 3},
                         {"MiddleCenter", 4},
                         {"MiddleRight", 5},
                         {"LowerLeft", 6},
                         {"LowerCenter", 7},
                         {"LowerRight", 8}},
                        value))
    return false;
  out = static_cast<TextAnchor>(value);
  return true;
}

bool ReadProperty(const Json& props, const char* key, RectOffset& out) {
  // Starts from the current offsets, and out is written only after the read succeeds.
  float p[4] = {out.left, out.right, out.top, out.bottom};
  if (!ReadNumbers(props, key, p, 4)) return false;
  out = {p[0], p[1], p[2], p[3]};
  return true;
}

bool ReadProperty(const Json& props, const char* key, std::vector<Dropdown::OptionData>& out) {
  const Json* list = FindProperty(props, key);
  if (!list) return false;
  if (!list->is_array()) {
    Log::Warning(std::string("property \"") + key + "\" is not a list: " + list->dump());
    return false;
  }
  // Cleared only once the value is known to be a list: a missing or mistyped property keeps the
  // earlier options, while an empty list removes them.
  out.clear();
  // A string gives an option with text and no image. Entries that are neither string nor object
  // are skipped, so "A", 5, "B" makes two options, with B at index 1.
  for (const auto& o : *list) {
    if (o.is_string()) {
      out.push_back({o.get<std::string>(), nullptr});
    } else if (o.is_object()) {
      Dropdown::OptionData d;
      // Both keys are optional, as neither result is checked.
      host::ReadProperty(o, "text", d.text);
      ReadProperty(o, "image", d.image);
      out.push_back(std::move(d));
    }
  }
  return true;
}

}  // namespace host::ui
