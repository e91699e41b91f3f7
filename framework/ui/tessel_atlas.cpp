/*
 * Finds sprites by atlas type and name through a cache of two levels. The first request for a type
 * loads its atlas, and each sprite looked up is then kept by name in that atlas's entry. The cache
 * belongs to the running engine, so callers within a run share it.
 */
#include "framework/ui/tessel_atlas.h"

#include "framework/utils/running_engine.h"
#include "host/log.h"
#include "host/resources.h"

namespace {

// The atlases of one run, a service of the running engine.
struct LoadedAtlases {
  std::map<TesselAtlas::AtlasType, TesselAtlas::SpriteAtlasInfo> entries;
};

}  // namespace

std::map<TesselAtlas::AtlasType, TesselAtlas::SpriteAtlasInfo>& TesselAtlas::atlas() {
  return utils_host::RunningEngine("TesselAtlas").Service<LoadedAtlases>().entries;
}

const char* TesselAtlas::TypeName(AtlasType type) {
  switch (type) {
    case AtlasType::DressUp:
      return "DressUp";
    case AtlasType::Editor:
      return "Editor";
    case AtlasType::Tiles:
      return "Tiles";
    case AtlasType::DressUpIcon:
      return "DressUpIcon";
    case AtlasType::Half:
      return "Half";
    case AtlasType::UI:
      return "UI";
  }
  // Reached by a value that no case lists, which then shares the UI path.
  return "UI";
}

std::string TesselAtlas::AtlasPath(AtlasType type) {
  return std::string("UI/") + TypeName(type);
}

std::shared_ptr<host::ui::Sprite> TesselAtlas::GetSprite(AtlasType type, const std::string& name) {
  auto& entries = atlas();
  auto it = entries.find(type);
  if (it == entries.end()) {
    // The entry is stored before loading, so a failed load is not tried again, though each request
    // logs the error.
    it = entries.emplace(type, SpriteAtlasInfo{}).first;
    it->second.spriteAtlas = host::ui::LoadAtlas(AtlasPath(type));
  }
  auto& info = it->second;
  if (!info.spriteAtlas) {
    host::Log::Error("atlas " + AtlasPath(type) + " is missing: no sprite " + name);
    return nullptr;
  }
  auto s = info.sprites.find(name);
  if (s == info.sprites.end()) {
    auto sprite = info.spriteAtlas->GetSprite(name);
    if (!sprite) host::Log::Error("sprite " + name + " not in atlas " + AtlasPath(type));
    // A missing sprite is stored as null too: its error is logged once, and later requests return
    // null silently.
    s = info.sprites.emplace(name, std::move(sprite)).first;
  }
  return s->second;
}
