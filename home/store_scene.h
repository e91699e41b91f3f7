#pragma once
// The home scene's controller, on the root object "StoreScene" of the scene
// of that name: at wake it binds the buttons, builds the doll and the room,
// writes the counters and texts, starts the lives countdown, offers the
// once-per-run popups and highlights the first-time guide; every frame it
// runs the lives countdown and the back key; it slides the HUD and counts
// the gold and crystal counters to the saved values.
//
// Every object the code looks up is one tools/gen_home_scene.py marks
// (screen_names/StoreScene.h); a scene that lacks one (or the component read
// from it) is logged at wake, naming each, and the controller then does
// nothing more.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/config/config_table.h"
#include "framework/nubo_utils.h"
#include "framework/scenes/scene_base.h"
#include "framework/ui/child_accessor.h"
#include "framework/ui/tessel_event.h"
#include "framework/utils/run_handle.h"
#include "home/temp_save_decorate.h"
#include "host/handle.h"
#include "host/math.h"
#include "host/sequence.h"
#include "host/tween/ease.h"
#include "host/tween/tween.h"
#include "host/ui/button.h"
#include "host/ui/text.h"
#include "makeover/choose_clothes_icon.h"
#include "makeover/clean_face_button.h"
#include "makeover/decorate_icon.h"
#include "makeover/make_up_icon.h"
#include "screen_names/StoreScene.h"

class Bubble;
class BubbleTelephone;
class TalkActionTemplate;
class Character;
class TaskTemplate;
class RoomController;
class TaskTemplate;
enum class EnumTaskType : int;

class StoreScene : public SceneBase {
 public:
  HOST_COMPONENT(StoreScene)
  HOST_PROPERTIES(StoreScene)  // a clone starts unbuilt, with no modes
  static constexpr const char* kMoreGameSite = "Moregame_home";
  static constexpr float kMoreGameRetry = 5;

  // The live controller (none once its scene is gone).
  static inline utils_host::RunHandle<StoreScene> Instance;

  void OnWake() override;
  void OnFrame() override;
  void OnDestroyed() override;
  void OnQuit() override;

  // --- Scene nodes ---------------------------------------------------------
  // The nodes tools/gen_home_scene.py marks (the suit icon and the wash-face
  // button among them, which nothing calls).
  TEMPLATE_NODES(StoreScene)

  // What the scene lacks of the looked-up objects and the components read
  // from them, one line each; empty for a sound scene.
  std::vector<std::string> SceneProblems();
  // False when the wake found the scene incomplete.
  bool IsBuilt() const { return built_; }

  // --- Start-up and buttons --------------------------------------------------
  void AddPlayer();
  void AddCharacter() { AddPlayer(); }
  void RoomDecorate();
  void AddRoom() { RoomDecorate(); }
  void InitDecorateDressView();
  void ShowDiscountShop();
  void ShowMoreGame();
  void OnClickGame();
  void OnClickTask();
  void OnClickDecorate();
  void OnClickDressUp();
  void OnClickDicountShop();
  void OnClickRoll();
  void OnClickSetting();
  void OnClickResHeart();
  void OnClickStart();
  void OnClickPictureMoreGameClick();
  void OnClickScreen(TesselEvent::PointerEventData& data);
  void OnClickChooiceMakeupClose();
  void OnClickChooiceMakeupConfirm();
  void OnClickChooiceDecorateClose();
  void OnClickChooiceDecorateConfirm();

  // --- Choice panels (store_scene_choice.cpp) -----------------------------------
  // Open the decoration, clothes or make-up panel with one icon per item of
  // the task's list; isTask: the panel changes an earlier choice (opened
  // from the re-choose panel), else it serves the live task CurrentTaskId.
  void Decorate(const TaskTemplate& tt, bool isTask);
  void DressUp(const TaskTemplate& tt, bool isTask);
  void MakeUp(const TaskTemplate& tt, bool isTask);
  // Every icon's lock again (after an unlock).
  void RefreshMakeUpIcon();
  void RefreshDecorateIcon();

  // --- HUD ----------------------------------------------------------------------
  void RefreshTime();
  void HideOrShowMainInfo(bool isShow);
  void CheckDecorateDressUpButtonStatus();
  void UI_InAll();
  void UI_OutAll();
  void UI_InButtons();
  void UI_OutButtons();
  void UI_InResPoint();
  void UI_OutResPoint();
  void UpdateRes(float changeTime);
  void UpdateRes_Crystal(float changeTime);
  void UpdateRes_Gold(float changeTime);
  // The discount caption: "@3025" with (1 - discount) x 100.
  static std::string DiscountCaption(float dicount);
  // The counters as last written (they never parse their own text).
  int ShownGold() const { return shownGold_; }
  int ShownCrystal() const { return shownCrystal_; }

  // --- Task actions (task_actions.cpp) ----------------------------------------
  // A task picked on the task board: the action of its type (none for
  // Continue and the level goals). Each action returns at once and runs on
  // timers; it stores what it changed and then starts the task's story, or,
  // without one, brings the HUD back and records the task.
  void DoTaskAction(EnumTaskType type, const TaskTemplate& tt);
  void ChangePlayer(const TaskTemplate& tt);
  void CleanBody(const TaskTemplate& tt);
  void CleanFace(const TaskTemplate& tt);
  void CleanRoom(const TaskTemplate& tt);
  void CleanWall(const TaskTemplate& tt);
  void DecorateFinish(const TaskTemplate& tt);
  void DressFinish(const TaskTemplate& tt);
  void FixRoom(const TaskTemplate& tt);
  void WashFace(const TaskTemplate& tt);
  // The effect sequence at the row's ESFDelay t1, t2, t3: effect and sound,
  // "1005", the change; its end at t2 + 1 s.
  void EsfEffect(const TaskTemplate& tt, bool changePlayer);
  void EsfEffectRemove(const TaskTemplate& tt);
  void EsfRoomEffectRemove(const TaskTemplate& tt);
  // The zoom on the doll and back.
  void PlayerBig();
  void PlayerNormal();
  // Records the current task finished with the choice id (once per story).
  void SaveTaskId(const std::string& cid);
  // --- Story: the handlers the story queue dispatches, one per kind ---------------
  void StoryStart();
  // A story about to open on its backdrop covers the home from the wake on,
  // not only once its first row's delay has passed.
  void CoverForStoryStart();
  void TalkAppear();
  void TalkDisappear();
  void NpcHeadIn();
  void PlayEffect();
  void CGIn();
  void PlayAnimation();
  void ChangeBG();
  void StoryEnd();
  void InDecorate();
  void TextAnimation();
  void SavePlayerWear();
  void DeletePlayerWear();
  void SaveRoomKey();
  void HideShowPlayer();
  // Starts the story the saved story state names, behind the curtain.
  void NextStory();
  // The length of the first clip of that name of Obj's animator; 0 without one.
  static float GetAnimatorLength(const std::string& animationName, host::GameObject* Obj);
  static constexpr const char* kCurtain = "UI/Prefabs/TurnBgCam";

  host::Handle<Bubble> Bubble_L;
  host::Handle<Bubble> Bubble_R;
  host::Handle<Bubble> Bubble_Head;
  host::Handle<BubbleTelephone> Bubble_Telephone;
  std::optional<TempSaveDecorate> _TSD;

  // --- Fields ---------------------------------------------------------------------
  Character* mCharacter_Player = nullptr;
  RoomController* mRoom_Player = nullptr;
  std::string CurrentTaskId;
  std::function<void()> Action_Refresh;
  std::string IsInTask;
  // The icons of the make-up and the decoration panel, in item order, and
  // the icon last tapped in each (none once the panel is filled again).
  std::vector<host::Handle<MakeUpIcon>> MakeUpIconList;
  std::vector<host::Handle<DecorateIcon>> DecorateIconList;
  host::Handle<MakeUpIcon> ChooseMakeUpIcon;
  host::Handle<DecorateIcon> ChooseDecorateIcon;
  int ChooseTalkIndex = 0;
  float TimeLeft = 0;
  float TimeLimitLeft = 0;
  bool NeedSavePlayer = false;
  bool NeedSaveRoom = false;
  float timeSharpRefresh = 0.5f;
  std::map<std::string, host::Handle<host::GameObject>> CGDic;
  float UiMoveTime = 0.4f;
  host::tween::Ease UIEase = host::tween::Ease::OutQuad;

 private:
  // Counts a counter from the value it shows to saved over changeTime.
  static void CountTo(StoreScene* scene, host::tween::Tween& running, int StoreScene::*shown,
                      int saved, float changeTime, host::ui::Text* text);
  void BindButtons();
  void WriteCounters();
  void StartLivesTimer();
  void OfferOnce();
  void WheelOffer();
  void GuideHighlight();
  void CrossPromotion();
  void WheelEntry();
  // Puts a guided holder back under "UIHomeLayer" right after "CharacterPoint".
  void ReturnFromGuide(host::GameObject* holder);
  void Slide(host::GameObject* object, bool xAxis, float to);
  // Destroys the panel's icons and clones its template once per item key.
  template <class Icon>
  void FillPanel(std::vector<host::Handle<Icon>>& list, host::GameObject* iconTemplate,
                 const std::vector<std::string>& keys, bool isTask);
  void SlidePanel(host::GameObject* panel, float to);
  // The make-up panel's icons for the task and its buttons' first state.
  void FillMakeUpPanel(const TaskTemplate& tt, bool isTask);
  // Task actions: the row copied for the timers, the effect sequence's
  // variants, the three step sequences and the two ways a task ends.
  enum class EsfKind { ChangePlayer, Wear, Remove, Room };
  using TaskRow = std::shared_ptr<const TaskTemplate>;
  void RunEffectSequence(TaskRow tt, EsfKind kind);
  void EsfChange(const TaskTemplate& tt, EsfKind kind);
  host::Sequence CleanR(TaskRow tt);
  host::Sequence WaitDoDecorateFinish(TaskRow tt);
  host::Sequence WaitDoDressFinish(TaskRow tt);
  void StartTaskStory(const TaskTemplate& tt);
  void StoryOrEnd(const TaskTemplate& tt);
  void EndWithoutStory(const TaskTemplate& tt);
  // Zooms "BGPoint" and "CharacterBornPoint" to scale times and y above
  // their placing in the scene (the doll's holder is placed smaller than 1).
  void Zoom(float scale, float y);
  // Whether a popup may open now: not while another one is marked open.
  bool MayOpenPopup(const char* what);
  // The story row at the head of the queue (null on an empty queue).
  static ConfigRef<TalkActionTemplate> StoryRow();
  // The curtain under "UITopLayer".
  void Curtain();
  // Runs fn after seconds while this scene lives.
  void After(float seconds, std::function<void()> fn);

  bool built_ = false;
  struct Placing {
    host::Vec3 scale;
    float y;
  };
  std::optional<std::array<Placing, 2>> zoomRest_;
  int shownGold_ = 0;
  int shownCrystal_ = 0;
  int shownLives_ = 0;
  host::tween::Tween goldTween_;
  host::tween::Tween crystalTween_;
};
