// Saving the editor's level (the checks, the record, the log line and the
// level file) and rebuilding the editor from a record.
#include <algorithm>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>
#include "core/services/game_manager.h"
#include "host/game_object.h"
#include "host/log.h"

#include "puzzle/editor/editor_brush_icon.h"
#include "puzzle/editor/editor_choose_number.h"
#include "puzzle/editor/editor_controller.h"
#include "puzzle/editor/editor_item_icon.h"
#include "puzzle/editor/layer_button.h"
#include "puzzle/editor/level_file_writer.h"

// Turns the editor's cells into a level record and a record back into cells. A save checks the
// totals, then SaveData fills _TripleTownData and WriteLevelFile puts its JSON on disk. Opening
// goes the other way: RestoreFromFile parses the file and RecoverEditor rebuilds the layers from
// the record. saveFile_ and ownsSaveFile_ link the two paths: a file is replaced only if this
// editor opened or wrote it, otherwise the save goes to a new name beside it.
void EditorController::OnClickSave() {
  const int n = ShowCalculTotalIcon();
  // The kind count must be strictly below the number of threes: 48 cells make 16 threes, so 15
  // kinds pass and 16 are refused. By the same rule 3 cells are too few even for one kind.
  if (!(n > 0 && n % 3 == 0 && TotalTypeNumber < n / 3)) {
    Refuse("原件数量不是3的倍数或者配置种类过多无法生成",
           "Not saved: the cell count (" + std::to_string(n) +
               ") is not a multiple of 3 or leaves too few cells for the kinds (" +
               std::to_string(TotalTypeNumber) + ")");
    return;
  }
  host::Log::Info("保存");
  int sum = n;
  bool brushFailed = false;
  // With tile set 0 no brush counts are checked, and sum keeps the value n, so the comparison
  // below passes.
  if (Type > 0) {
    sum = 0;
    for (int key = 1; key <= kBrushCount; ++key) {
      auto it = AllBrushIconDic.find(key);
      if (it == AllBrushIconDic.end()) continue;
      if (it->second->Number % 3 != 0) {
        Refuse("图元数目不是3的倍数无法保存", "Not saved: brush " + std::to_string(key) +
                                                  " paints " + std::to_string(it->second->Number) +
                                                  " cells, not a multiple of 3");
        // The loop stops at the first bad brush and leaves sum incomplete, so the flag is needed
        // to keep a partial sum that happens to equal n from being saved.
        brushFailed = true;
        break;
      }
      sum += it->second->Number;
    }
  }
  if (sum == n && !brushFailed) {
    SaveData();
  } else {
    host::Log::Error("图元数目不是3的倍数或者总数对应不上");
    // After a brush failure the status line already names the brush, and this more general text
    // would overwrite it.
    if (!brushFailed)
      Say("Not saved: the brushes paint " + std::to_string(sum) + " of the " + std::to_string(n) +
              " cells",
          true);
  }
}

void EditorController::SaveData() {
  _TripleTownData.ClearData();
  host::Log::Error("保存的地图层数MAX:" + std::to_string(AppointTotalLayerCount));
  int id = 0;
  float minX = std::numeric_limits<float>::max(), maxX = std::numeric_limits<float>::lowest();
  float minY = minX, maxY = maxX;
  // Going up by layer number puts layer k at list index k - 1, which RecoverEditor relies on when
  // it numbers the layers again. A layer with no cell switched on is still written, so those above
  // keep their height.
  for (int k = 0; k <= AppointTotalLayerCount; ++k) {
    auto it = AllIconInfoDic.find(k);
    if (it == AllIconInfoDic.end()) continue;
    host::Log::Info("层级" + std::to_string(k));
    LayerInfo info;
    for (auto* cell : it->second) {
      if (!cell->IsSetIcon) continue;
      // The id runs on across layers, so it is unique in the whole record. Switched-off cells use
      // none.
      info.IconDataList.push_back({id++, cell->X, cell->Y, cell->Type});
      // The position includes half-cell moves and shifts, so the extent measured is that of the
      // layout as shown. It runs between cell centres: three cells in a row give 216, not 324.
      host::Vec3 p = cell->gameObject()->transform().localPosition();
      minX = std::min(minX, p.x);
      maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y);
      maxY = std::max(maxY, p.y);
    }
    const MYBool flags = LayerFixOffsetDic[k];
    host::Log::Info(std::string("保存X") + (flags.XBool ? "True" : "False") + "Y" +
                    (flags.YBool ? "True" : "False"));
    const MYVector2 offset = LayerOffsetDic[k];
    info.offsetX = offset.X;
    info.offsetY = offset.Y;
    info.LayerX = flags.XBool ? 1 : 0;
    info.LayerY = flags.YBool ? 1 : 0;
    _TripleTownData.LayerInfoList.push_back(std::move(info));
  }
  // Without any cell the minimum and maximum still hold their extreme starting values, so the
  // extent is set to zero.
  MaxScaleX = id > 0 ? maxX - minX : 0;
  MaxScaleY = id > 0 ? maxY - minY : 0;
  host::Log::Info(std::to_string(MaxScaleX) + "****" + std::to_string(MaxScaleY));
  _TripleTownData.TotalLayer = TotalLayer;
  _TripleTownData.TotalTypeNumber = TotalTypeNumber;
  _TripleTownData.ScaleRect = static_cast<int>(BoardWidth());
  _TripleTownData.X = MaxScaleX;
  _TripleTownData.Y = MaxScaleY;
  _TripleTownData.Size = GameManager::Instance().SCALE_TILE;
  _TripleTownData.Type = Type;
  // The puzzle refuses a layer moved off the board: no such level is written.
  if (auto off = _TripleTownData.LayersOffBoard(); !off.empty()) {
    // Only the first layer found off the board is reported. The record in memory has been refilled
    // by now, but it is neither logged nor written.
    const std::string why = off.front() + " moves its cells off the board";
    Refuse("level not saved: " + why, "Not saved: " + why);
    return;
  }
  const std::string json = _TripleTownData.ToJson().dump();
  host::Log::Info(json);
  WriteLevelFile(json);
}

void EditorController::WriteLevelFile(const std::string& json) {
  if (levelFile_.empty()) return Say("Saved to the log (no level file)");
  std::error_code ec;
  // A file that turned up where this editor wrote nothing is left alone.
  if (!ownsSaveFile_ && std::filesystem::exists(saveFile_, ec)) saveFile_ = FreeNameBeside();
  std::string error;
  if (level_file_writer::Write(saveFile_, json, error)) {
    // From here on, saves replace this same file. A failed write leaves the ownership as it was.
    ownsSaveFile_ = true;
    host::Log::Info("level saved to " + saveFile_.string());
    Say("Saved to " + saveFile_.string());
  } else {
    Refuse("level not saved: " + error, "Not saved: " + error);
  }
}

// Ownership is dropped with each new path, so until a restore succeeds, a file already there is
// not overwritten. Before the first frame only the paths are stored.
void EditorController::OpenLevelFile(const std::filesystem::path& file) {
  levelFile_ = file;
  saveFile_ = file;
  ownsSaveFile_ = false;
  if (firstFrameDone_) RestoreFromFile();
}

std::filesystem::path EditorController::FreeNameBeside() const {
  const std::filesystem::path folder = levelFile_.parent_path();
  const std::string stem = levelFile_.stem().string(), ext = levelFile_.extension().string();
  std::error_code ec;
  // For "a.json" this tries "a-new.json", then "a-new2.json", "a-new3.json" and so on. If the
  // existence check itself fails, the name counts as free, so the loop ends.
  for (int i = 1;; ++i) {
    auto name = folder / (stem + "-new" + (i > 1 ? std::to_string(i) : "") + ext);
    if (!std::filesystem::exists(name, ec)) return name;
  }
}

void EditorController::RestoreFromFile() {
  if (levelFile_.empty() || !ready_) return;
  std::error_code ec;
  // A missing file means a new level, but a failed check does not: with ec set, the code goes on
  // to the error branch and the path is not treated as free.
  if (!std::filesystem::exists(levelFile_, ec) && !ec) {
    host::Log::Info("new level: saving writes " + levelFile_.string());
    return Say("New level: Save writes " + levelFile_.string());
  }
  std::string error;
  std::ifstream in(levelFile_, std::ios::binary);
  std::ostringstream text;
  if (ec) {
    error = ec.message();
  } else if (std::filesystem::is_directory(levelFile_, ec)) {
    // Folders are tested before the stream because some systems let a folder be opened as a file
    // and fail only on reading.
    error = "it is a folder";
  } else if (!in) {
    error = "it cannot be read";
  } else {
    text << in.rdbuf();
    if (in.bad()) error = "it cannot be read";
  }
  std::optional<TripleTownData> record;
  if (error.empty()) record = TripleTownData::Parse(text.str(), error);
  if (record) {
    // Parse can return a record and still fill error; the text is then a warning about something
    // left out, not a failure.
    if (!error.empty()) host::Log::Warning("level " + levelFile_.string() + ": " + error);
    // The warning is copied because RecoverEditor reuses error for its own reason when it refuses
    // the record.
    const std::string warning = error;
    _TripleTownData = std::move(*record);
    if (RecoverEditor(error)) {
      ownsSaveFile_ = true;
      host::Log::Info("level opened from " + levelFile_.string());
      return Say("Opened " + levelFile_.string() +
                 (warning.empty() ? std::string() : " (" + warning + ": left out)"));
    }
  }
  // Whatever it holds stays: saving goes to a new file beside it.
  saveFile_ = FreeNameBeside();
  // If a file takes the chosen name before the next save, WriteLevelFile sees that it is not owned
  // and picks another.
  ownsSaveFile_ = false;
  Refuse("level " + levelFile_.string() + " not opened: " + error,
         levelFile_.filename().string() + " could not be opened (" + error +
             ") and is left as it is. Save writes " + saveFile_.filename().string() +
             " beside it.");
}

bool EditorController::RecoverEditor() {
  std::string why;
  if (RecoverEditor(why)) return true;
  host::Log::Error(why);
  return false;
}

bool EditorController::RecoverEditor(std::string& why) {
  const auto& data = _TripleTownData;
  const int layers = static_cast<int>(data.LayerInfoList.size());
  // These checks come before anything is deleted, so a refused record leaves the present layers
  // standing. More layers than containers would also index past the end of TransLayerList.
  if (layers > AppointTotalLayerCount || data.Size < 1 || data.Size > TripleTownData::kMaxSize ||
      data.ScaleRect <= 0) {
    why = "the record has " + std::to_string(layers) + " layers, size " +
          std::to_string(data.Size) + ", board " + std::to_string(data.ScaleRect) +
          ": the editor cannot show it";
    return false;
  }
  DeleteAllLayer();
  Type = std::clamp(data.Type, 0, kTileSetCount);
  if (AllNumberList.empty()) InitNumberIcon();
  for (auto* number : AllNumberList) number->SetBackground(number->Type == Type);
  ChangeTypeTo(Type);
  // Board width and grid size both feed CellPosition, so they are set before the first MakeCells
  // call.
  ccRect_BgScaleTransform()->SetSize(
      {static_cast<float>(data.ScaleRect), static_cast<float>(data.ScaleRect)});
  auto& gm = GameManager::Instance();
  gm.SCALE_TILE = data.Size;
  SetTextNumber(ccText_Size_Text(), data.Size);
  SetSizeControlsShown(false);
  CalculateOffsetScale();
  const int N = data.Size;
  for (int i = 0; i < layers; ++i) {
    const LayerInfo& info = data.LayerInfoList[static_cast<std::size_t>(i)];
    const int k = i + 1;
    // The grid starts fully switched off, and the record's cells are then switched on one by one.
    // A record cell outside the grid matches nothing and is dropped; for a repeated position the
    // later entry wins.
    auto& list = AllIconInfoDic[k] = MakeCells(k, N, 0, 0);
    for (const auto& c : info.IconDataList)
      for (auto* cell : list)
        if (cell->X == c.X && cell->Y == c.Y) cell->Init(c.X, c.Y, k, c.T, true);
    host::Log::Info("还原半格X" + std::to_string(info.offsetX) + "Y" +
                    std::to_string(info.offsetY));
    host::Log::Info("还原层级X" + std::to_string(info.LayerX) + "Y" + std::to_string(info.LayerY));
    LayerOffsetDic[k] = MYVector2{info.offsetX, info.offsetY};
    LayerFixOffsetDic[k] = MYBool{info.LayerX == 1, info.LayerY == 1};
    // MakeCells places cells without offsets, so the saved moves are applied here. An offsetX of 1
    // adds 54; LayerX 1 on the third layer (i = 2) takes off 26, the same as ToggleTopLayerShift.
    MoveLayer(k, host::Vec3(static_cast<float>(info.offsetX * GameManager::HALF_TILE_SHARP),
                            static_cast<float>(info.offsetY * GameManager::HALF_TILE_SHARP), 0));
    MoveLayer(k,
              host::Vec3(static_cast<float>(-GameManager::TILE_LAYER_SHARP * info.LayerX * i),
                         static_cast<float>(GameManager::TILE_LAYER_SHARP * info.LayerY * i), 0));
  }
  // The layers rebuilt are the editor's layers, whatever count the record claims.
  TotalLayer = layers;
  // A record with a kind count of zero or less gets 1.
  TotalTypeNumber = std::max(1, data.TotalTypeNumber);
  SetTextNumber(ccText_TypeNumber_Text(), TotalTypeNumber);
  gm.SCALE_TILE = data.Size;
  for (int k = 1; k <= TotalLayer; ++k) {
    auto* button = LayerButtonList[static_cast<std::size_t>(k - 1)];
    button->gameObject()->SetActive(true);
    button->UpdateShowInfo();
  }
  ShowCalculTotalIcon();
  RefreshBrushCount();
  return true;
}

std::string EditorController::StatusText() {
  auto* text = ccText_Status_Text();
  return text ? text->text() : std::string();
}

void EditorController::Say(const std::string& text, bool error) {
  auto* status = ccText_Status_Text();
  // A screen without a status text drops the message silently; Refuse has logged its error by
  // then.
  if (!status) return;
  status->SetText(text);
  status->SetColor(error ? host::Color{0.83f, 0.18f, 0.18f, 1}
                         : host::Color{0.15f, 0.2f, 0.22f, 1});
}

void EditorController::Refuse(const std::string& logged, const std::string& shown) {
  host::Log::Error(logged);
  Say(shown, true);
}
