/*
 * Picks the sprite for a tile set and kind: Face builds a name with FaceName, tries it in the
 * Tiles atlas, and leaves what it can't find to Preview.
 */
#include "puzzle/editor/editor_faces.h"

#include <cctype>

#include "core/config/enum_tile_type.h"
#include "framework/ui/tessel_atlas.h"

namespace editor_faces {

std::string FaceName(int set, int kind) {
  std::string name = "none";
  // Sets count from 1, enum values from 0: set 1 with kind 5 matches value 0 and gives
  // "tile_season01_5". A set without a match keeps "none".
  for (const auto& [text, value] : ConfigEnum<EnumTileType>::kNames)
    if (static_cast<int>(value) == set - 1 && value != EnumTileType::Quantity)
      name = std::string(text);
  for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name + std::to_string(kind);
}

std::shared_ptr<host::ui::Sprite> Preview(const std::string& prefix, int kind) {
  return TesselAtlas::GetSprite(TesselAtlas::AtlasType::Editor, prefix + std::to_string(kind));
}

std::shared_ptr<host::ui::Sprite> Face(int set, int kind) {
  // Kind 0 means unpainted, so it gets no fallback sprite either.
  if (kind < 1) return nullptr;
  // Asked of the atlas first, so that a set without this kind falls back quietly.
  static const std::string tiles = TesselAtlas::AtlasPath(TesselAtlas::AtlasType::Tiles);
  if (set >= 1 && set <= 4)
    if (auto atlas = host::ui::LoadAtlas(tiles); atlas && atlas->GetSprite(FaceName(set, kind)))
      return TesselAtlas::GetSprite(TesselAtlas::AtlasType::Tiles, FaceName(set, kind));
  return Preview("BaseIcon_", kind);
}

}  // namespace editor_faces
