#pragma once
// Sprites of the game's atlases ("UI/" followed by the atlas type's name),
// each atlas loaded once and each sprite asked of its atlas once per run.
// What is loaded belongs to the running engine, so a new engine loads afresh.
#include <map>
#include <memory>
#include <string>

#include "host/ui/sprite.h"

class TesselAtlas {
 public:
  enum class AtlasType { DressUp = 0, Editor = 1, Tiles = 2, DressUpIcon = 3, Half = 4, UI = 5 };

  struct SpriteAtlasInfo {
    std::shared_ptr<host::ui::SpriteAtlas> spriteAtlas;
    std::map<std::string, std::shared_ptr<host::ui::Sprite>> sprites;
  };

  // The sprite, or null: a name missing from its atlas is remembered as
  // missing; with the atlas itself missing every request fails (and logs).
  static std::shared_ptr<host::ui::Sprite> GetSprite(AtlasType type, const std::string& name);

  static const char* TypeName(AtlasType type);
  // "UI/Tiles" for AtlasType::Tiles.
  static std::string AtlasPath(AtlasType type);

 private:
  static std::map<AtlasType, SpriteAtlasInfo>& atlas();
};
