#pragma once
// The tiles of a designed level file as the puzzle scene lays them out, for
// whole runs that tap chosen tiles: which layer container and cell each tile
// is in, its kind, and whether the tiles not yet taken leave it free.
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tests {

struct LevelTile {
  int container;  // "Layer<n>"
  int x, y, kind;
  int x2, y2;  // centre in half cells
};

// The tiles of "Levels/<name>.json" in the tests' assets.
inline std::vector<LevelTile> ReadLevelTiles(const std::string& name) {
  std::ifstream in(std::string(TEST_ASSETS_DIR) + "/Levels/" + name + ".json");
  auto root = nlohmann::json::parse(in);
  std::vector<LevelTile> tiles;
  int kept = 0;
  for (const auto& layer : root["LayerInfoList"]) {
    if (layer["IconDataList"].empty()) continue;
    for (const auto& c : layer["IconDataList"]) {
      int x = c["X"], y = c["Y"];
      tiles.push_back({kept, x, y, c["T"], 2 * x + layer["offsetX"].get<int>(),
                       2 * y + layer["offsetY"].get<int>()});
    }
    ++kept;
  }
  return tiles;
}

// Whether tile i is free: no tile of a higher layer, not yet taken, covers it.
inline bool TileFree(const std::vector<LevelTile>& tiles, const std::vector<bool>& taken,
                     std::size_t i) {
  for (std::size_t j = 0; j < tiles.size(); ++j)
    if (!taken[j] && tiles[j].container > tiles[i].container &&
        std::abs(tiles[j].x2 - tiles[i].x2) <= 1 && std::abs(tiles[j].y2 - tiles[i].y2) <= 1)
      return false;
  return true;
}

// The script line that taps the tile.
inline std::string TapTileLine(const LevelTile& t) {
  return "tap Layer" + std::to_string(t.container) + "/" + std::to_string(t.x) + "_" +
         std::to_string(t.y) + "/ItemIcon\n";
}

// Taps that fill the tray with two, two, two and one of four kinds: seven
// tiles and no triple. Empty when the level's free tiles do not allow it.
inline std::string FillTrayScript(const std::string& level) {
  auto tiles = tests::ReadLevelTiles(level);
  std::vector<bool> taken(tiles.size(), false);
  std::map<int, int> tray;
  std::string script;
  for (int n = 0; n < 7; ++n) {
    bool found = false;
    for (std::size_t i = 0; i < tiles.size() && !found; ++i) {
      const int kind = tiles[i].kind;
      if (taken[i] || !TileFree(tiles, taken, i)) continue;
      if (tray.count(kind) ? tray[kind] >= 2 : tray.size() >= 4) continue;
      taken[i] = found = true;
      ++tray[kind];
      script += TapTileLine(tiles[i]) + "wait 0.3\n";
    }
    if (!found) return {};
  }
  return script;
}

}  // namespace tests
