#pragma once
// The puzzle scene's controller: the layered board of a level file, the
// cover test, the dealing of kinds, the seven-slot tray with its undo list,
// the per-frame elimination of three alike, the goals, the win and loss
// tests, the stages of a series level and the Undo, Remap and Tips tools.
//
// The rules live in the model (puzzle/model/): the board (layer key 1 =
// bottom .. RealTotalLayer, the tiles still on it), the cover rule, the
// tray with its undo list, the dealing and the goals. The scene keeps one
// tile view per tile id and draws, moves and removes the views as the
// model decides.
//
// Geometry, in board units: cells 108 apart, layer offsets in half cells of
// 54, a 13-unit shift per kept layer below; tray slot i at x = 108 * i;
// tray moves and the vanishing shrink take 0.15 s, tool moves 0.35 s.
//
// A level that cannot be built (no table row or stage file, a broken file,
// more layers than the scene has containers, a row whose dealing cannot
// come out in threes) is logged, naming the level and the fault, and the
// game goes back to the home scene; the save data is not touched.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/config/config_table.h"
#include "core/config/level_template.h"
#include "core/services/game_manager.h"
#include "core/services/scene_links.h"
#include "framework/scenes/scene_base.h"
#include "framework/ui/child_accessor.h"
#include "framework/utils/run_handle.h"
#include "host/handle.h"
#include "host/math.h"
#include "host/sequence.h"
#include "puzzle/level/level_text.h"
#include "puzzle/level/triple_town_data.h"
#include "puzzle/model/board.h"
#include "puzzle/model/cover_rule.h"
#include "puzzle/model/dealing.h"
#include "puzzle/model/goals.h"
#include "puzzle/model/tray.h"
#include "screen_names/GameScene.h"

#include "core/ui/custom_button.h"
#include "framework/ui/tessel_event.h"
#include "host/ui/button.h"
#include "host/ui/text.h"

class ItemIconView;
class TaskIconModel;

// One board slot as Remap records it.
struct SortItemData {
  int ID = 0;
  int Layer = 0;
  int X = 0;
  int Y = 0;
  host::Vec3 Pos;
  host::Transform* Parent = nullptr;
};

class GameScene : public SceneBase {
 public:
  HOST_COMPONENT(GameScene)
  HOST_PROPERTIES(GameScene)  // a clone starts with no level and no modes

  struct ChangeItem {
    int index = 0;
    bool ChangeSymbol = false;
    SortItemData IIV;
  };

  static constexpr float kToolMoveDuration = 0.35f;
  // The count goal's bar fills to its new share this late and this long.
  static constexpr float kChargeFillDelay = 0.17f;
  static constexpr float kChargeFillSeconds = 0.5f;
  static constexpr int kTrayLength = GameManager::TILE_ELIMATE_LENGTH;
  static constexpr const char* kSlotTemplate = "UI/Prefabs/ItemIcon";

  // The live controller (none once its scene is gone).
  static inline utils_host::RunHandle<GameScene> Instance;

  void OnWake() override;
  void OnFrame() override;
  void OnDestroyed() override;

  // --- Scene nodes ------------------------------------------------------------
  TEMPLATE_NODES(GameScene)

  // --- Level file and board ------------------------------------------------------
  // Loads stage progress of the level levelId; false (logged, and the game
  // sent home) when the level cannot be built.
  bool LoadGameMap(const std::string& levelId, int progress);
  // Stage progress of a row's LevelName (the stage change keeps its row).
  bool LoadStageFile(ConfigRef<LevelTemplate> row, int progress);
  // The part of LoadGameMap after the file is read: checks the stage
  // against the scene and the row, builds, covers and deals it. file names
  // the stage in log lines.
  bool LoadStage(ConfigRef<LevelTemplate> row, TripleTownData data, const std::string& file);
  // Takes every tile off the board and out of the tray and empties the
  // board model (a stage change, a failed load, a test's fresh board).
  void ClearStageTiles();
  // Builds the board of _TripleTownData; false when the tile template is missing.
  bool LoadTripleTown();
  host::Vec3 CalculateOffsetScale(const LevelTemplate& lt);
  // Puts a tile view on layer L of the board (the end of its list).
  void AddToDic(int L, ItemIconView* item);
  void ClearBeforeLevelData();

  // --- The model and its views -----------------------------------------------------
  const puzzle::Board& BoardModel() const { return board_; }
  const puzzle::Tray& TrayModel() const { return tray_; }
  // The stage's goal (set with the goal display at every stage load).
  const puzzle::Goals& GoalsModel() const { return goals_; }
  // The view of a tile id (none for a tile the stage no longer holds).
  ItemIconView* ViewOf(int id) const;
  // The views of the board's tiles, layers bottom up, each in list order.
  std::vector<ItemIconView*> BoardTiles() const;
  std::vector<ItemIconView*> BoardTiles(int layer) const;
  // The views of the tray, left to right, and of its undo list, oldest first.
  std::vector<ItemIconView*> TrayTiles() const;
  std::vector<ItemIconView*> UndoTiles() const;

  // --- Covering and dealing ------------------------------------------------------
  void UpdateMaskStatus();
  void ShowAllMask();
  void ChangeStatus(int high, int low);
  void SetIcons();
  void SetMaskIcons();
  // Reorders in place from the engine's random source and returns the list:
  // each position i in turn swaps with j drawn from 0 .. n-2.
  template <class T>
  static std::vector<T>& Shuffle(std::vector<T>& list);
  // Uniform in [a, b) from the engine's random source.
  static int RandomRange(int a, int b);

  // --- Tray, elimination, goals and stages -----------------------------------------
  void AddToEliminateList(ItemIconView* iiv);
  int GetSameTypeIndex() const;
  void RemoveFromEliminateList();
  void RemoveFromEliminateList(ItemIconView* iiv);
  void RemoveFromAllIconInfoDic(ItemIconView* iiv);
  int GetTotalRemain() const;
  void CheckIsGameOver();
  void GameOverFuc(bool isWin);
  void NextSeriousLevel();

  // --- Special levels, the NPC and the bomb ------------------------------------------
  struct IdleInfo {
    float Progress = 0;
    std::string TriggerName;
    std::string TextKey;
    float TextAppearDelay = 0;
  };
  // The idle table of a level row's text ("0,idle,@5001,6|50,hurt,@5002,5").
  static std::vector<IdleInfo> ParseIdleInfo(const std::string& text);
  void SetSpecialLvUI();
  void ShowNormalHitEffect(bool isFinalHit);
  // The goal fraction, 0 to 1; none without goal icons (a count goal).
  std::optional<float> GetCurrentPercent() const;
  // The entry for a goal fraction; none when no entry brackets it.
  std::optional<IdleInfo> GetIdleInfo(std::optional<float> percent) const;
  void ShowText(std::optional<float> percent);
  void RepeatShowText();
  void SlowTime(float rate, float duration);
  static void SetTimeScale(float timeScale, float duration, float delay);
  static void KillTimeScale();
  void OnClickBoom();
  void UIBoom();
  void ShowBoomHitEffect();
  void UpdateLevelProgress() {}
  void InitAppointLayerCount() {}

  std::vector<IdleInfo> IdleInfoList;
  host::Handle<host::GameObject> Obj_Spine;
  host::Handle<host::GameObject> Obj_Talk;
  bool UseBoom = false;
  std::vector<host::GameObject*> ShakeObjList;

  // --- Level end ---------------------------------------------------------------------
  enum class Grade { BelowMin, Nice, Perfect, Unbelievable, None };
  // The praise for left tiles over the thresholds min, mid and max (None:
  // max or more with the board empty).
  static Grade GradeLeftover(int left, bool boardHasTiles, int min, int mid, int max);
  host::Sequence WaitShowWinLose(bool isWin);
  void ShowEndBanner();
  void SetLvProgress();

  // --- Tools ------------------------------------------------------------------------
  void OnClickUndo();
  void OnClickButtonRemapTripleTown();
  void OnClickTips();
  void RemoveFormBateList();
  std::vector<SortItemData>& ChangeList(std::vector<SortItemData>& list);
  void RandomSelectIconToEliminate(bool usetool, bool showBuyUi);
  void EliminatePointTypeTo(int type, int count);
  std::vector<ItemIconView*> GetSameTypeItem(int type);
  void ForceTips();
  // After a rewarded revive: play goes on with the same tray, a free hint
  // completes a triple and the tool buttons work again.
  void ReviveLevel();
  void BoomUseTips();
  void EliminatePointType(int type, bool inEliminateList);

  // --- HUD the tools and goals refresh ----------------------------------------------
  void InitUI();
  void UpdateUI();
  void UpdateToolsCount();
  void ShowTaskTips();

  // --- Lives, resource bar and the HUD's buttons ------------------------------------
  void RefreshTime();
  void UI_InResPoint();
  void UI_OutResPoint();
  void OnClickPause();
  void OnClickScreen(TesselEvent::PointerEventData& e);
  void OnClickAd();
  // Turns the button off and plays a rewarded video for that position; a
  // video not watched to its end turns the button back on. Then answered
  // runs on the scene (if it is still there) with whether it was watched.
  void WatchAdFor(host::ui::Button* (GameScene::*button)(), EnumAdPosition position,
                  std::function<void(GameScene&, bool watched)> answered);
  // The tool-gained effect on the tool's button (the scene root for a
  // position that names no tool), with its sound.
  void PlayEffectWithSound(EnumAdPosition adpos);

  // The art set's sprite prefix ("tile_season01_").
  std::string ArtSetName() const;
  // The row of the level being played.
  ConfigRef<LevelTemplate> CurrentRow() const { return levelRow_; }
  const std::string& CurrentLevelId() const { return levelId_; }
  // The tray's slot count before a loss: 7, plus the extra slot.
  int TrayCapacity() const { return kTrayLength + AddTileNumber + AddTileNumberTemp; }

  // --- State --------------------------------------------------------------------------
  EnumTileType _EnumTileType = EnumTileType::None;
  int TotalTypeNumber = 0;
  TripleTownData _TripleTownData;
  int RealTotalLayer = 0;
  std::vector<host::Transform*> TransLayerList;
  int CurrentLevelProgress = 1;
  int TotalLevelProgress = 1;

  std::vector<std::string> TypeList;
  std::vector<int> TypeListCount;
  std::vector<int> TypeCreatListCount;
  int index = 0;

  int AddTileNumber = 0;
  int AddTileNumberTemp = 0;
  float moveDuration = 0.15f;
  int EliminateCount = 0;
  std::map<int, TaskIconModel*> TaskIconDic;
  std::function<void(bool)> GameOver;
  bool IsGameOver = false;
  bool IsGameStart = false;
  bool IsUseBoom = false;
  // How the level ended: 1 won, -1 lost, 0 still playing.
  int LevelResult = 0;

  bool CanUndoAction = true;
  bool CanResetMap = true;
  bool MoveOver = true;
  bool CanTipsAction = true;
  std::vector<ItemIconView*> OriginList;
  std::vector<SortItemData> ReplaceList;
  std::vector<ChangeItem> AllItems;
  std::vector<ChangeItem> tempList;

  float GameTimeDuration = 0;
  float BallonAppearTime = 0;
  float BallonDisAppearTime = 20;
  float TimeLeft = 0;
  float TimeLimitLeft = 0;
  float timeSharpRefresh = 0.5f;
  std::function<void()> Action_Refresh;
  float UiMoveTime = 0.4f;

  // Set when the level could not be built (what was logged).
  std::string LoadError;

 private:
  void CollectLayers();
  void BindButtons();
  void InitResBar();
  void StepBalloon(float dt);
  void SetSpineTrigger(const std::string& trigger, bool reset = false);
  // The bomb's free pull, once a running hint has let go of the tray.
  void BoomPullWhenFree(int tries);
  int talkRound_ = 0;
  void StepLivesLabels(float dt);
  // Logs the fault, naming the level, and goes back home.
  void FailLevel(const std::string& problem);
  // What keeps a row's dealing from coming out in threes ("" when none).
  std::string CheckDealing(const LevelTemplate& row, int tiles) const;
  void SetToolButtonsEnabled(bool enabled);
  // The tools, Pause and the extra slot's button while a next stage slides in.
  void SetStageChangeButtonsEnabled(bool enabled);
  // The offer when a tool's stock is empty (the tool shop or the free tool).
  void OpenToolOffer(EnumAdPosition position);
  void OfferLater(EnumAdPosition position, int (*stock)());
  void TrackToolUse(const std::string& type);
  int MatchTarget() const;
  std::vector<int> KindsOnBoard() const;

  ConfigRef<LevelTemplate> levelRow_;
  std::string levelId_;
  bool failed_ = false;
  // A tile as the model holds it: from the board, else from its view.
  puzzle::Tile TileOf(const ItemIconView& view) const;
  std::vector<ItemIconView*> ViewsOf(const std::vector<puzzle::Tile>& tiles) const;
  // Sets a tile's kind in the model and on its view.
  void SetKind(ItemIconView& view, int kind);
  // Slides the tray's views to their slots.
  void CloseTrayGaps();

  puzzle::Board board_;
  puzzle::Tray tray_;
  puzzle::Goals goals_;
  puzzle::CoverGrid cover_;
  void SetView(int id, ItemIconView* view);
  static constexpr int kDenseIds = 1 << 16;
  std::vector<ItemIconView*> views_;  // by id
  std::unordered_map<int, ItemIconView*> otherViews_;
  bool slotVideoPending_ = false;  // the extra slot's video is unanswered
};

template <class T>
std::vector<T>& GameScene::Shuffle(std::vector<T>& list) {
  return puzzle::Shuffle(list, &GameScene::RandomRange);
}
