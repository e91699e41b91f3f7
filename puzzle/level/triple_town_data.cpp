/*
 * Turns a level's JSON text into layers and cells, refuses records the board cannot use, and
 * writes a record back under the same keys. Parse reads the header values first, then the layers,
 * and runs the two placement checks last, because they need both Size and the complete layer list.
 * A layer pushed off the board fails the parse, while stray cells only leave a message. Callers
 * must therefore judge success by the returned value, not by whether the error text is empty.
 */
#include "puzzle/level/triple_town_data.h"

#include <nlohmann/json.hpp>

namespace {

// An integer member, or the default when absent; false when it has another type.
bool ReadInt(const host::Json& object, const char* key, int& out, std::string& error) {
  auto it = object.find(key);
  // A missing key leaves out untouched, so the struct's default stands.
  if (it == object.end()) return true;
  if (!it->is_number()) {
    error = std::string("\"") + key + "\" is not a number";
    return false;
  }
  double v = it->get<double>();
  // Keeps the cast to int within range. Fractions are accepted and cut towards zero, so 2.9 is
  // read as 2.
  if (v < -1e9 || v > 1e9) {
    error = std::string("\"") + key + "\" is out of range";
    return false;
  }
  out = static_cast<int>(v);
  return true;
}

}  // namespace

// Layers with 4, 0 and 2 cells count as 2, while LayerInfoList still holds 3.
int TripleTownData::NonEmptyLayerCount() const {
  int n = 0;
  for (const auto& layer : LayerInfoList)
    if (!layer.IconDataList.empty()) ++n;
  return n;
}

host::Json TripleTownData::ToJson() const {
  host::Json layers = host::Json::array();
  // Empty layers are written as well, so every layer keeps its position in the list when the
  // record is read again.
  for (const auto& layer : LayerInfoList) {
    host::Json icons = host::Json::array();
    for (const auto& c : layer.IconDataList)
      icons.push_back({{"Id", c.Id}, {"X", c.X}, {"Y", c.Y}, {"T", c.T}});
    layers.push_back({{"offsetX", layer.offsetX},
                      {"offsetY", layer.offsetY},
                      {"LayerX", layer.LayerX},
                      {"LayerY", layer.LayerY},
                      {"IconDataList", icons}});
  }
  return {{"TotalLayer", TotalLayer},
          {"TotalTypeNumber", TotalTypeNumber},
          {"ScaleRect", ScaleRect},
          {"Size", Size},
          {"X", X},
          {"Y", Y},
          {"LayerInfoList", layers},
          {"Type", Type}};
}

std::optional<TripleTownData> TripleTownData::Parse(const std::string& text, std::string& error) {
  // With exceptions turned off, malformed text comes back as a discarded value, which the next
  // check handles.
  host::Json root = host::Json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    error = "the level file is not a JSON object";
    return std::nullopt;
  }
  TripleTownData data;
  // The chain stops at the first bad member, so error names that one.
  if (!ReadInt(root, "TotalLayer", data.TotalLayer, error) ||
      !ReadInt(root, "TotalTypeNumber", data.TotalTypeNumber, error) ||
      !ReadInt(root, "ScaleRect", data.ScaleRect, error) ||
      !ReadInt(root, "Size", data.Size, error) || !ReadInt(root, "Type", data.Type, error))
    return std::nullopt;
  // X and Y are treated more leniently than the integers: a value of another type is ignored and 0
  // stays.
  if (auto x = root.find("X"); x != root.end() && x->is_number()) data.X = x->get<float>();
  if (auto y = root.find("Y"); y != root.end() && y->is_number()) data.Y = y->get<float>();
  // This also catches a missing Size, whose default is 0; a missing ScaleRect fails below in the
  // same way.
  if (data.Size < 1 || data.Size > kMaxSize) {
    error = "Size " + std::to_string(data.Size) + " is not from 1 to " + std::to_string(kMaxSize);
    return std::nullopt;
  }
  if (data.ScaleRect <= 0) {
    error = "ScaleRect " + std::to_string(data.ScaleRect) + " is not positive";
    return std::nullopt;
  }
  auto layers = root.find("LayerInfoList");
  if (layers == root.end() || !layers->is_array()) {
    error = "\"LayerInfoList\" is not a list";
    return std::nullopt;
  }
  for (const auto& l : *layers) {
    if (!l.is_object()) {
      error = "a layer is not an object";
      return std::nullopt;
    }
    LayerInfo layer;
    if (!ReadInt(l, "offsetX", layer.offsetX, error) ||
        !ReadInt(l, "offsetY", layer.offsetY, error) ||
        !ReadInt(l, "LayerX", layer.LayerX, error) || !ReadInt(l, "LayerY", layer.LayerY, error))
      return std::nullopt;
    // A layer without the key is kept as an empty layer; only a value of another type fails.
    auto icons = l.find("IconDataList");
    if (icons != l.end()) {
      if (!icons->is_array()) {
        error = "\"IconDataList\" is not a list";
        return std::nullopt;
      }
      for (const auto& c : *icons) {
        if (!c.is_object()) {
          error = "a cell is not an object";
          return std::nullopt;
        }
        ItemIconData cell;
        if (!ReadInt(c, "Id", cell.Id, error) || !ReadInt(c, "X", cell.X, error) ||
            !ReadInt(c, "Y", cell.Y, error) || !ReadInt(c, "T", cell.T, error))
          return std::nullopt;
        layer.IconDataList.push_back(cell);
      }
    }
    data.LayerInfoList.push_back(std::move(layer));
  }
  // Only the first offending layer is reported.
  if (auto off = data.LayersOffBoard(); !off.empty()) {
    error = off.front() + " moves its tiles off the " + std::to_string(data.Size) + " x " +
            std::to_string(data.Size) + " board";
    return std::nullopt;
  }
  auto outside = data.CellsOutsideGrid();
  // Drops any text the caller's string still held, so after a successful parse a non-empty error
  // means stray cells and nothing else.
  error.clear();
  if (!outside.empty()) {
    error =
        std::to_string(outside.size()) + " cells outside the grid (first: " + outside.front() + ")";
  }
  return data;
}

std::vector<std::string> TripleTownData::CellsOutsideGrid() const {
  std::vector<std::string> out;
  // Layers are named from 1 in the message, so index 0 is "layer 1".
  for (std::size_t l = 0; l < LayerInfoList.size(); ++l)
    for (const auto& c : LayerInfoList[l].IconDataList)
      if (c.X < 1 || c.X > Size || c.Y < 1 || c.Y > Size)
        out.push_back("layer " + std::to_string(l + 1) + " cell (" + std::to_string(c.X) + ", " +
                      std::to_string(c.Y) + ")");
  return out;
}

// With Size 8 a centre may lie from 1 to 17. A cell at X 8 with offset 1 gives 17 and stays;
// offset 2 gives 18 and reports the layer. At X 1, offset -1 gives 1 and stays, while -2 gives 0
// and is off.
std::vector<std::string> TripleTownData::LayersOffBoard() const {
  // In half cells a tile's centre is 2 * X + offset; the grid's cells run
  // from 2 to 2 * Size, and a centre may sit up to half a cell past them.
  const long long lowest = 1, highest = 2LL * Size + 1;
  std::vector<std::string> out;
  for (std::size_t l = 0; l < LayerInfoList.size(); ++l) {
    const LayerInfo& layer = LayerInfoList[l];
    bool off = false;
    for (const auto& c : layer.IconDataList) {
      if (c.X < 1 || c.X > Size || c.Y < 1 || c.Y > Size) continue;
      // Computed in long long so that a large offset cannot overflow the sum.
      const long long x = 2LL * c.X + layer.offsetX, y = 2LL * c.Y + layer.offsetY;
      if (x < lowest || x > highest || y < lowest || y > highest) {
        // One such cell is enough, and leaving the loop here lists the layer once.
        off = true;
        break;
      }
    }
    if (off)
      out.push_back("layer " + std::to_string(l + 1) + " offset (" + std::to_string(layer.offsetX) +
                    ", " + std::to_string(layer.offsetY) + ")");
  }
  return out;
}
