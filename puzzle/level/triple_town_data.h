#pragma once
// The level file: one JSON record per stage, its layers bottom first, each
// layer's occupied cells of a square grid and, for designed levels, the kind
// each cell fixes. Written by the level editor, read by the puzzle scene.
#include <optional>
#include <string>
#include <vector>

#include "host/component.h"

struct ItemIconData {
  int Id = 0;
  int X = 0;  // column, 1 = left
  int Y = 0;  // row, 1 = bottom
  int T = 0;  // fixed kind, 0 = dealt
};

struct LayerInfo {
  int offsetX = 0;  // half cells
  int offsetY = 0;
  int LayerX = 0;  // 1: shifted -13 in x per kept layer below
  int LayerY = 0;  // 1: shifted +13 in y per kept layer below
  std::vector<ItemIconData> IconDataList;
};

// A layer's half-cell offset and its shift flags, kept per layer key.
struct MYVector2 {
  int X = 0;
  int Y = 0;
};
struct MYBool {
  bool XBool = false;
  bool YBool = false;
};

struct TripleTownData {
  // Largest grid the puzzle accepts; a bigger Size is a broken file.
  static constexpr int kMaxSize = 20;

  int TotalLayer = 0;
  int TotalTypeNumber = 0;
  int ScaleRect = 0;
  int Size = 0;
  float X = 0;
  float Y = 0;
  std::vector<LayerInfo> LayerInfoList;
  int Type = -1;

  void ClearData() { LayerInfoList.clear(); }
  int NonEmptyLayerCount() const;

  // The record as the editor writes it (keys in declaration order).
  host::Json ToJson() const;
  // Parses a level file. Nothing, with the reason in error, when the text is
  // not a level record or breaks what the board needs: a Size from 1 to
  // kMaxSize, a positive ScaleRect and layer offsets that keep the tiles on
  // the board (LayersOffBoard). Cells outside the grid are reported in error
  // too but do not fail the parse (they match no slot).
  static std::optional<TripleTownData> Parse(const std::string& text, std::string& error);
  // The cells outside 1..Size, as "layer L cell (X, Y)" texts.
  std::vector<std::string> CellsOutsideGrid() const;
  // The layers whose half-cell offsets move a tile's centre off the grid
  // (further than half a cell past its edge), as "layer L offset (X, Y)"
  // texts; cells outside the grid are left to CellsOutsideGrid.
  std::vector<std::string> LayersOffBoard() const;
};
