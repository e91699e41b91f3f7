#include "host/resources.h"

#include <nlohmann/json.hpp>

#include "host/assets_path.h"
#include "host/engine.h"
#include "host/log.h"
#include "host/text_resource.h"

namespace host {
namespace {

struct Registries {
  std::vector<std::pair<std::string, Resources::Loader>> loaders;
  std::map<std::string, ComponentRegistry::Factory> components;
};

Registries& Reg() {
  static Registries r;
  return r;
}

// The cache lives with the engine that loaded it, so tests start clean.
struct Cache {
  const Engine* owner = nullptr;
  std::map<std::string, std::shared_ptr<Resource>> entries;
};

Cache& TheCache() {
  static Cache cache;
  if (cache.owner != Engine::Instance()) {
    cache.entries.clear();
    cache.owner = Engine::Instance();
  }
  return cache;
}

std::shared_ptr<Resource> LoadTemplateFile(const std::string& path) {
  auto text = ReadAssetFile(path + ".prefab");
  if (!text) return nullptr;
  Json tree = Json::parse(*text, nullptr, false);
  if (tree.is_discarded()) {
    Log::Error("template is not valid JSON: " + path);
    return nullptr;
  }
  auto t = std::make_shared<Template>();
  t->root = BuildObjectTree(tree, path);
  return t;
}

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
  for (auto& [k, l] : Reg().loaders)
    if (k == kind) {
      l = std::move(loader);
      return;
    }
  Reg().loaders.emplace_back(std::move(kind), std::move(loader));
}

std::shared_ptr<Resource> Resources::TryLoad(const std::string& path) {
  auto& cache = TheCache();
  if (auto it = cache.entries.find(path); it != cache.entries.end()) return it->second;
  auto r = LoadUncached(path);
  if (r) {
    r->path = path;
    cache.entries[path] = r;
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
  auto t = std::dynamic_pointer_cast<Template>(r);
  if (!t || !t->root) {
    Log::Error("not an interface template: " + path);
    return nullptr;
  }
  return GameObject::Clone(*t->root, parent);
}

std::size_t Resources::UnloadUnused() {
  auto& cache = TheCache();
  std::size_t dropped = 0;
  for (auto it = cache.entries.begin(); it != cache.entries.end();) {
    if (it->second.use_count() == 1) {
      it = cache.entries.erase(it);
      ++dropped;
    } else {
      ++it;
    }
  }
  return dropped;
}

void Resources::ClearCache() {
  TheCache().entries.clear();
}

bool Resources::IsCached(const std::string& path) {
  return TheCache().entries.count(path) > 0;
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
  return {j[0].get<float>(), j[1].get<float>()};
}

Vec3 JsonVec3(const Json& j, Vec3 fallback) {
  if (!j.is_array() || j.size() < 2 || !j[0].is_number() || !j[1].is_number()) return fallback;
  float z = j.size() > 2 && j[2].is_number() ? j[2].get<float>() : fallback.z;
  return {j[0].get<float>(), j[1].get<float>(), z};
}

Color JsonColor(const Json& j, Color fallback) {
  if (j.is_array() && j.size() >= 3) {
    Color c{j[0].get<float>(), j[1].get<float>(), j[2].get<float>(),
            j.size() > 3 ? j[3].get<float>() : 1.0f};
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

void ApplyPlacement(GameObject& obj, const Json& tree) {
  auto& t = obj.transform();
  if (tree.contains("rect")) {
    const auto& r = tree["rect"];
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
  std::unique_ptr<GameObject> obj;
  if (tree.contains("template") && tree["template"].is_string()) {
    auto path = tree["template"].get<std::string>();
    auto t = std::dynamic_pointer_cast<Template>(Resources::Load(path));
    if (t && t->root) obj = t->root->CloneTree();
  }
  if (!obj) obj = std::make_unique<GameObject>("GameObject");
  if (tree.contains("name") && tree["name"].is_string()) obj->SetName(tree["name"]);
  if (tree.contains("active") && tree["active"].is_boolean()) obj->activeSelf_ = tree["active"];
  if (tree.contains("layer") && tree["layer"].is_number_integer()) {
    int layer = tree["layer"].get<int>();
    if (layer < 0 || layer > 31)
      Log::Error("layer " + std::to_string(layer) + " of " + obj->name() + " in " + source +
                 " is not in 0 to 31");
    else
      obj->layer_ = layer;
  }
  ApplyPlacement(*obj, tree);

  if (tree.contains("components") && tree["components"].is_array()) {
    for (const auto& cj : tree["components"]) {
      auto type = cj.value("type", std::string());
      auto c = ComponentRegistry::Create(type);
      if (!c) {
        Log::Error("unknown component type \"" + type + "\" on " + obj->name() + " in " + source);
        continue;
      }
      if (cj.contains("enabled") && cj["enabled"].is_boolean()) c->enabled_ = cj["enabled"];
      try {
        c->Load(cj);
      } catch (const std::exception& e) {
        Log::Error("bad properties of " + type + " on " + obj->name() + " in " + source + ": " +
                   e.what());
      }
      c->owner_ = obj.get();
      obj->components_.push_back(std::move(c));
    }
  }
  if (tree.contains("children") && tree["children"].is_array()) {
    for (const auto& ch : tree["children"]) {
      auto child = BuildObjectTree(ch, source);
      child->parent_ = obj.get();
      obj->children_.push_back(std::move(child));
    }
  }
  return obj;
}

}  // namespace host
