/*
 * Turns resource paths into loaded objects and JSON into object trees. TryLoad looks in the
 * running engine's cache, then tries the template reader, the registered loaders and the text
 * reader, and stores what it gets. Reading a template calls BuildObjectTree, which calls Load for
 * nested templates, so loading is recursive; a chain of paths and a depth counter bound it.
 * Loaders and component factories sit in process-wide tables that outlast an engine, and have to
 * be registered before something that needs them is read.
 */
#include "host/resources.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "host/assets_path.h"
#include "host/engine.h"
#include "host/log.h"
#include "host/text_resource.h"

namespace host {
namespace {

// Loaders are a vector because they are tried in the order of registration; component factories
// are looked up by name only.
struct Registries {
  std::vector<std::pair<std::string, Resources::Loader>> loaders;
  std::map<std::string, ComponentRegistry::Factory> components;
};

Registries& Reg() {
  // Built on first use, so registering from another file's static initialiser works whatever the
  // initialisation order.
  static Registries r;
  return r;
}

// The cache is a service of the engine that loaded it, so a new engine starts
// clean; without a running engine nothing is cached.
struct Cache {
  std::map<std::string, std::shared_ptr<Resource>> entries;
};

// Pass false to look without creating the cache. Callers must handle null.
Cache* TheCache(bool create = true) {
  return RunningService<Cache>(create);
}

// The templates being built, outermost first: a template that names one of
// them (itself, or one that names it) would never end.
std::vector<std::string>& TemplatesBeingBuilt() {
  static std::vector<std::string> chain;
  return chain;
}

// Suppose A uses template B and B uses A. When A is asked for again the chain holds A and B, so
// the log shows "A -> B -> A" and the inner load gives null instead of recursing.
std::shared_ptr<Resource> LoadTemplateFile(const std::string& path) {
  auto text = ReadAssetFile(path + ".prefab");
  if (!text) return nullptr;
  auto& chain = TemplatesBeingBuilt();
  if (std::find(chain.begin(), chain.end(), path) != chain.end()) {
    std::string through;
    for (const auto& p : chain) through += p + " -> ";
    Log::Error("template " + path + " names itself (" + through + path + "); left out");
    return nullptr;
  }
  // The last argument turns parse exceptions off; bad text comes back as a discarded value
  // instead.
  Json tree = Json::parse(*text, nullptr, false);
  if (tree.is_discarded()) {
    Log::Error("template is not valid JSON: " + path);
    return nullptr;
  }
  chain.push_back(path);
  // Building can throw on values of the wrong shape. The destructor takes the path off the chain
  // even then; a path left behind would be refused as naming itself on the next load.
  struct Pop {
    std::vector<std::string>& chain;
    ~Pop() { chain.pop_back(); }
  } pop{chain};
  auto t = std::make_shared<Template>();
  t->root = BuildObjectTree(tree, path);
  return t;
}

// Null from one step means "not this kind" and passes the path on, so a template that failed to
// parse is still offered to the loaders and the text reader.
std::shared_ptr<Resource> LoadUncachedOrThrow(const std::string& path) {
  if (auto t = LoadTemplateFile(path)) return t;
  for (auto& [kind, loader] : Reg().loaders)
    if (auto r = loader(path)) return r;
  if (auto text = TryLoadText(path)) {
    auto t = std::make_shared<TextAsset>();
    t->text = std::move(*text);
    return t;
  }
  return nullptr;
}

// A file of the wrong shape (a word where a number belongs, say) makes the
// JSON reader throw: it is logged and loads as nothing.
std::shared_ptr<Resource> LoadUncached(const std::string& path) {
  try {
    return LoadUncachedOrThrow(path);
  } catch (const std::exception& e) {
    Log::Error("cannot load " + path + ": " + e.what());
    return nullptr;
  }
}

}  // namespace

void Resources::RegisterLoader(std::string kind, Loader loader) {
  // A loader registered again under its kind keeps its place, so the order of trying does not
  // change.
  for (auto& [k, l] : Reg().loaders)
    if (k == kind) {
      l = std::move(loader);
      return;
    }
  Reg().loaders.emplace_back(std::move(kind), std::move(loader));
}

// Failures are not cached, so a later call tries the files again. The entry is stored after the
// load has finished, which is why a template still being built is caught by the chain and not
// found here.
std::shared_ptr<Resource> Resources::TryLoad(const std::string& path) {
  auto* cache = TheCache();
  if (cache) {
    if (auto it = cache->entries.find(path); it != cache->entries.end()) return it->second;
  }
  auto r = LoadUncached(path);
  if (r) {
    r->path = path;
    if (cache) cache->entries[path] = r;
  }
  return r;
}

std::shared_ptr<Resource> Resources::Load(const std::string& path) {
  auto r = TryLoad(path);
  if (!r) Log::Error("resource not found: " + path);
  return r;
}

GameObject* Resources::Instantiate(const std::string& path, GameObject* parent) {
  auto r = Load(path);
  if (!r) return nullptr;
  // The path may well name a sprite or a text; only a template with a root can be copied.
  auto t = std::dynamic_pointer_cast<Template>(r);
  if (!t || !t->root) {
    Log::Error("not an interface template: " + path);
    return nullptr;
  }
  return GameObject::Clone(*t->root, parent);
}

// A count of 1 means the cache holds the last reference. If a resource is held only by one that
// comes later in the map, it survives this pass and goes in the next call.
std::size_t Resources::UnloadUnused() {
  auto* cache = TheCache(false);
  std::size_t dropped = 0;
  if (!cache) return dropped;
  for (auto it = cache->entries.begin(); it != cache->entries.end();) {
    if (it->second.use_count() == 1) {
      it = cache->entries.erase(it);
      ++dropped;
    } else {
      ++it;
    }
  }
  return dropped;
}

void Resources::ClearCache() {
  // Resources held elsewhere stay alive, but the next load of such a path makes a second object.
  if (auto* cache = TheCache(false)) cache->entries.clear();
}

bool Resources::IsCached(const std::string& path) {
  auto* cache = TheCache(false);
  return cache && cache->entries.count(path) > 0;
}

void ComponentRegistry::Register(const std::string& type, Factory factory) {
  Reg().components[type] = std::move(factory);
}

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& type) {
  auto it = Reg().components.find(type);
  if (it == Reg().components.end()) return nullptr;
  return it->second();
}

bool ComponentRegistry::Has(const std::string& type) {
  return Reg().components.count(type) > 0;
}

Vec2 JsonVec2(const Json& j, Vec2 fallback) {
  if (!j.is_array() || j.size() < 2 || !j[0].is_number() || !j[1].is_number()) return fallback;
  return {JsonFloat(j[0], fallback.x), JsonFloat(j[1], fallback.y)};
}

// Numbers out of range are clamped and fractions cut: 3000000000 gives INT_MAX and -2.9 gives -2.
// The unsigned case is split off because a value above the signed 64-bit range would turn negative
// if read as signed.
int JsonInt(const Json& j, int fallback) {
  constexpr double kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
  if (j.is_number_integer() || j.is_number_unsigned()) {
    if (j.is_number_unsigned())
      return static_cast<int>(std::min<std::uint64_t>(j.get<std::uint64_t>(), INT_MAX));
    return static_cast<int>(std::clamp<std::int64_t>(j.get<std::int64_t>(), INT_MIN, INT_MAX));
  }
  if (!j.is_number()) return fallback;
  double d = j.get<double>();
  if (!std::isfinite(d)) return fallback;
  return static_cast<int>(std::clamp(d, kMin, kMax));
}

float JsonFloat(const Json& j, float fallback) {
  if (!j.is_number()) return fallback;
  double d = j.get<double>();
  // Converting a double beyond the float range is undefined, so 1e39 gives the fallback.
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return fallback;
  return static_cast<float>(d);
}

Vec3 JsonVec3(const Json& j, Vec3 fallback) {
  if (!j.is_array() || j.size() < 2 || !j[0].is_number() || !j[1].is_number()) return fallback;
  // A two-element array keeps the fallback's z.
  float z = j.size() > 2 ? JsonFloat(j[2], fallback.z) : fallback.z;
  return {JsonFloat(j[0], fallback.x), JsonFloat(j[1], fallback.y), z};
}

// Without an alpha the colour is opaque, whatever alpha the fallback has. "#ff8000" gives 1, 128 /
// 255 or about 0.502, 0 and alpha 1.
Color JsonColor(const Json& j, Color fallback) {
  if (j.is_array() && j.size() >= 3) {
    Color c{JsonFloat(j[0], fallback.r), JsonFloat(j[1], fallback.g), JsonFloat(j[2], fallback.b),
            j.size() > 3 ? JsonFloat(j[3], fallback.a) : 1.0f};
    return c;
  }
  if (j.is_string()) {
    // "#rrggbb" or "#rrggbbaa"
    auto s = j.get<std::string>();
    if (!s.empty() && s[0] == '#') s = s.substr(1);
    if (s.size() != 6 && s.size() != 8) return fallback;
    auto hex = [&](std::size_t i) { return std::stoi(s.substr(i, 2), nullptr, 16) / 255.0f; };
    try {
      return {hex(0), hex(2), hex(4), s.size() == 8 ? hex(6) : 1.0f};
    } catch (...) {
      return fallback;
    }
  }
  return fallback;
}

namespace {

// Fields missing from "rect" or "position" fall back to the object's present values, so a template
// copy keeps what the tree does not mention. A rotation or scale that is present but malformed
// becomes zero or one instead.
void ApplyPlacement(GameObject& obj, const Json& tree) {
  auto& t = obj.transform();
  if (tree.contains("rect")) {
    const auto& r = tree["rect"];
    // Has to come before the position is handled, since isRect decides there whether x and y
    // count.
    t.MakeRect();
    t.SetAnchorMin(JsonVec2(r.value("anchorMin", Json()), t.anchorMin()));
    t.SetAnchorMax(JsonVec2(r.value("anchorMax", Json()), t.anchorMax()));
    t.SetPivot(JsonVec2(r.value("pivot", Json()), t.pivot()));
    t.SetAnchoredPosition(JsonVec2(r.value("position", Json()), t.anchoredPosition()));
    t.SetSizeDelta(JsonVec2(r.value("size", Json()), t.sizeDelta()));
  }
  // Rectangle objects are placed by their rectangle; "position" gives only their z.
  if (tree.contains("position")) {
    Vec3 p = JsonVec3(tree["position"], t.localPosition());
    t.SetLocalPosition(t.isRect() ? Vec3(t.localPosition().x, t.localPosition().y, p.z) : p);
  }
  if (tree.contains("rotation")) t.SetLocalEulerAngles(JsonVec3(tree["rotation"]));
  if (tree.contains("scale")) t.SetLocalScale(JsonVec3(tree["scale"], Vec3::One()));
}

}  // namespace

std::unique_ptr<GameObject> BuildObjectTree(const Json& tree, const std::string& source) {
  // Objects nested deeper than any screen needs (counted through the
  // templates they use) would overflow the stack here and in every walk of
  // the tree later: the deeper ones are left out.
  static int depth = 0;
  struct Deeper {
    int& depth;
    explicit Deeper(int& d) : depth(++d) {}
    ~Deeper() { --depth; }
  } deeper(depth);
  // An object at the limit is still made, with its own name, placement and components, but takes
  // no template and no children.
  const bool tooDeep = depth >= kMaxObjectDepth;
  std::unique_ptr<GameObject> obj;
  if (!tooDeep && tree.contains("template") && tree["template"].is_string()) {
    auto path = tree["template"].get<std::string>();
    auto t = std::dynamic_pointer_cast<Template>(Resources::Load(path));
    // A copy is taken so that the fields applied below do not change the cached template. If the
    // load fails, a plain object takes its place and still gets the fields.
    if (t && t->root) obj = t->root->CloneTree();
  }
  if (!obj) obj = std::make_unique<GameObject>("GameObject");
  if (tree.contains("name") && tree["name"].is_string()) obj->SetName(tree["name"]);
  if (tree.contains("active") && tree["active"].is_boolean()) obj->activeSelf_ = tree["active"];
  if (tree.contains("layer") && tree["layer"].is_number_integer()) {
    int layer = tree["layer"].get<int>();
    // A layer out of range leaves the object's present layer as it was.
    if (layer < 0 || layer > 31)
      Log::Error("layer " + std::to_string(layer) + " of " + obj->name() + " in " + source +
                 " is not in 0 to 31");
    else
      obj->layer_ = layer;
  }
  ApplyPlacement(*obj, tree);

  if (tree.contains("components") && tree["components"].is_array()) {
    for (const auto& cj : tree["components"]) {
      // An entry that is not a JSON object throws here, outside the try below, and ends the whole
      // build; the callers log it.
      auto type = cj.value("type", std::string());
      auto c = ComponentRegistry::Create(type);
      if (!c) {
        Log::Error("unknown component type \"" + type + "\" on " + obj->name() + " in " + source);
        continue;
      }
      if (cj.contains("enabled") && cj["enabled"].is_boolean()) c->enabled_ = cj["enabled"];
      try {
        // Load runs before owner_ is set, so it must not rely on the owner. If it throws, the
        // component is still attached with whatever it had read by then.
        c->Load(cj);
      } catch (const std::exception& e) {
        Log::Error("bad properties of " + type + " on " + obj->name() + " in " + source + ": " +
                   e.what());
      }
      c->owner_ = obj.get();
      obj->components_.push_back(std::move(c));
    }
  }
  if (tooDeep && tree.contains("children") && !tree["children"].empty()) {
    Log::Error("objects in " + source + " are nested more than " + std::to_string(kMaxObjectDepth) +
               " deep; the deeper ones are left out");
  } else if (tree.contains("children") && tree["children"].is_array()) {
    for (const auto& ch : tree["children"]) {
      auto child = BuildObjectTree(ch, source);
      // The link to the parent is a plain pointer; ownership runs downwards through children_.
      // Nothing is woken here, so the caller decides when the tree goes live.
      child->parent_ = obj.get();
      obj->children_.push_back(std::move(child));
    }
  }
  return obj;
}

}  // namespace host
