#pragma once
// The level editor's screen (scene "EditorScene"): builds the level record
// TripleTownData that the puzzle scene plays. Up to 35 layers of square
// grids of cells, added and removed only at the top; cells switched on and
// off (Control-click) and painted with one of 24 brushes (Shift-click) from
// one of four tile sets; whole layers moved by half a cell or shifted by 13
// units per layer below; cover marks and a dealing preview; saving checks
// the counts, logs the record's JSON text and, when the editor has a level
// file, writes it there (a temporary file renamed over the old one). Q
// hides the selected layers and shows them again.
//
// Every refusal is an error line in the log and changes nothing further.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "framework/ui/child_accessor.h"
#include "framework/utils/run_handle.h"
#include "host/component.h"
#include "host/handle.h"
#include "host/math.h"
#include "host/ui/button.h"
#include "host/ui/text.h"
#include "puzzle/level/triple_town_data.h"
#include "screen_names/EditorController.h"

class EditorItemIcon;
class EditorBrushIcon;
class EditorChooseNumber;
class LayerButton;

#define EDITOR_BUTTON(Name) CHILD_NODE_WITH(Name, Button, host::ui::Button)
#define EDITOR_TEXT(Name) CHILD_NODE_WITH(Name, Text, host::ui::Text)

class EditorController : public host::Component {
 public:
  HOST_COMPONENT(EditorController)

  static constexpr const char* kSceneName = "EditorScene";
  static constexpr int kBrushCount = 24;
  static constexpr int kTileSetCount = 4;

  static inline utils_host::RunHandle<EditorController> Instance;
  static inline std::string LastLevelName = "Level1";

  // --- Scene nodes ------------------------------------------------------------
  TEMPLATE_NODES(EditorController)
  EDITOR_BUTTON(Button_Save)
  EDITOR_BUTTON(Button_Undo)
  EDITOR_BUTTON(Button_ReBuild)
  EDITOR_BUTTON(Button_Cheating)
  EDITOR_BUTTON(Button_Loading)
  EDITOR_BUTTON(Button_Delete)
  EDITOR_BUTTON(Button_CreateLayer)
  EDITOR_BUTTON(Button_CreateEmptyLayer)
  EDITOR_BUTTON(Button_DeleteLayer)
  EDITOR_BUTTON(Button_Add)
  EDITOR_BUTTON(Button_Minus)
  EDITOR_BUTTON(Button_UP)
  EDITOR_BUTTON(Button_Down)
  EDITOR_BUTTON(Button_Left)
  EDITOR_BUTTON(Button_Right)
  EDITOR_BUTTON(Button_HideShowEmptyLayer)
  EDITOR_BUTTON(Button_OffsetX)
  EDITOR_BUTTON(Button_OffsetY)
  EDITOR_BUTTON(Button_OffsetSave)
  EDITOR_BUTTON(Button_AddX)
  EDITOR_BUTTON(Button_MinusX)
  EDITOR_BUTTON(Button_AddY)
  EDITOR_BUTTON(Button_MinusY)
  EDITOR_BUTTON(Button_AddSize)
  EDITOR_BUTTON(Button_MinusSize)
  EDITOR_BUTTON(Button_TypeAdd)
  EDITOR_BUTTON(Button_TypeMinus)
  EDITOR_BUTTON(Button_NumberConfirm)
  EDITOR_TEXT(Text_Scale_X)
  EDITOR_TEXT(Text_Scale_Y)
  EDITOR_TEXT(Text_Size)
  EDITOR_TEXT(Text_TypeNumber)
  EDITOR_TEXT(Text_Show)
  EDITOR_TEXT(Text_Status)

  void OnWake() override;
  void OnShown() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnDestroyed() override;

  // The level file that opening restores and saving writes: restored at
  // once when it holds a record (after the screen's first frame), otherwise
  // the first save makes it. A file there that cannot be opened is left as
  // it is, and saving writes SaveFile beside it. Empty: saving only logs.
  void OpenLevelFile(const std::filesystem::path& file);
  const std::filesystem::path& LevelFile() const { return levelFile_; }
  // Where the next save writes (empty without a level file).
  const std::filesystem::path& SaveFile() const { return saveFile_; }
  // The status line's text: what the last save, opening or refusal said.
  std::string StatusText();
  // Whether the screen holds every object the editor needs.
  bool Ready() const { return ready_; }

  // --- Buttons ----------------------------------------------------------------
  void OnClickSave();
  void OnClickUndo();
  void OnClickReBuild();
  void OnClickCheating();
  void OnClickCreateLayer();
  void OnClickCreateEmptyLayer();
  void OnClickDeleteLayer();
  void OnClickLoading();
  void OnClickDelete();
  void OnClickAdd();
  void OnClickMinus();
  void OnClickUP();
  void OnClickDown();
  void OnClickLeft();
  void OnClickRight();
  void OnClickOffsetX();
  void OnClickOffsetY();
  void OnClickOffsetSave();
  void OnClickAddX();
  void OnClickMinusX();
  void OnClickAddY();
  void OnClickMinusY();
  void OnClickAddSize();
  void OnClickMinusSize();
  void OnClickTypeAdd();
  void OnClickTypeMinus();
  void OnClickNumberConfirm();
  void OnClickHideEmptyLayer();
  void OnClickShowEmptyLayer();

  // --- What the widgets call ---------------------------------------------------
  int ShowCalculTotalIcon();
  int GetLayerCount(int Layer);
  void ChangeTypeTo(int type);
  void RefreshBrushCount();

  // --- Layers, marks, preview, record -------------------------------------------
  void InitAppointLayerCount();
  host::Vec3 CalculateOffsetScale();
  void CreateLayer(bool isFull);
  // Layer k's n x n cells, copies of Item_Model in its container, tinted for
  // the layer; those in the bottom-left sx rows by sy columns switched on.
  std::vector<EditorItemIcon*> MakeCells(int k, int n, int sx, int sy);
  void DeleteLayer();
  void DeleteAllLayer();
  void ShowOrHideLayer(int layer, bool active);
  void InitNumberIcon();
  void UpdateMaskStatus();
  void ChangeStatus(int high, int low);
  void SetIcons();
  // Ends the dealing preview: the switched-off cells it hid come back.
  void EndPreview();
  bool Previewing() const { return previewing_; }
  void SaveData();
  // Rebuilds the editor from _TripleTownData (the layers there replace any);
  // false, with the reason logged or in why, for a record it cannot show.
  bool RecoverEditor();
  bool RecoverEditor(std::string& why);
  void LoadData(const std::string& levelName);
  void NewFilePath(const std::string& info, const std::string& name);
  // Where cell (x, y) of a layer with half-cell offsets (ox, oy) sits in its container.
  host::Vec3 CellPosition(int x, int y, int ox, int oy) const;

  // --- State --------------------------------------------------------------------
  bool StartEditor = false;
  TripleTownData _TripleTownData;
  std::vector<host::Transform*> TransLayerList;
  std::vector<LayerButton*> LayerButtonList;
  std::map<int, MYVector2> LayerOffsetDic;
  std::map<int, MYBool> LayerFixOffsetDic;
  std::map<int, std::vector<EditorItemIcon*>> AllIconInfoDic;
  std::map<int, EditorBrushIcon*> AllBrushIconDic;
  std::vector<EditorChooseNumber*> AllNumberList;
  int CurrentSelectLayer = 0;
  int TotalLayer = 0;
  int SelectLayerNumber = 0;
  int BeforeLayerNumber = 0;
  bool ChangeSymbol = false;
  bool BrushSymbol = false;
  int TotalTypeNumber = 1;
  bool QHideSymbol = false;
  float MaxScaleX = 0;
  float MaxScaleY = 0;
  int Type = 0;
  int CurrentSelectType = 0;
  int AppointTotalLayerCount = 35;

 private:
  void BindButtons();
  bool CheckScene();
  void MoveSelectedLayers(int dx, int dy);
  void MoveLayer(int layer, host::Vec3 by);
  void ToggleTopLayerShift(bool xAxis);
  // Moves a grid counter by one within 0 to the grid size.
  void StepNumber(host::ui::Text* text, int by);
  void SetTextNumber(host::ui::Text* text, int value);
  int TextNumber(host::ui::Text* text, int fallback = 0);
  void SetSizeControlsShown(bool shown);
  void SetOffsetControlsShown(bool shown);
  float BoardWidth();
  static host::Color Tint(int layer);
  void WriteLevelFile(const std::string& json);
  void RestoreFromFile();
  // The first name "<stem>-new<ext>", "<stem>-new2<ext>", ... beside the
  // level file that no file has.
  std::filesystem::path FreeNameBeside() const;
  // Shows text on the status line, red when it tells an error.
  void Say(const std::string& text, bool error = false);
  // An error line in the log, and shown as the status.
  void Refuse(const std::string& logged, const std::string& shown);

  bool ready_ = false;
  bool firstFrameDone_ = false;
  bool previewing_ = false;
  std::filesystem::path levelFile_;
  std::filesystem::path saveFile_;
  // saveFile_ holds what this editor opened or wrote, so a save may replace it.
  bool ownsSaveFile_ = false;
};
