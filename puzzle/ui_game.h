#pragma once
// The pre-level popup: the level to play, its goal (a count of triples, or
// one icon per goal kind with its count), the three tool stocks, one of each
// tool for a rewarded video, Play and close. Opened in the home scene before
// a level and in the level scene after a loss (retry, or give up and go
// home). Play checks the lives and switches to the level scene; the life
// itself is taken when the level scene wakes.
//
// Template "UI/Prefabs/UIGame": "TaskBarPoint", "TaskCount", "TaskBarShow",
// "TaskIconPoint", "TaskIcon" (with a TaskIcon component), "TextLevel",
// "Tool1" .. "Tool3" with "Tool1Text" .. "Tool3Text" (Undo, Tips, Remap),
// "ButtonPlay", "ButtonAd", "ButtonClose", and a Gui::UIDepth.
//
// Until the first level is won, Play is lifted above the home scene's
// guide mask 1 s after the popup shows in the home scene.
//
// Play and the video button are locked from the press until their work ends
// (a double tap starts one level and takes one life); the tool stocks are
// redrawn at every showing, and unlimited-life time counts as lives.
#include <string>
#include <vector>

#include "core/ui/ui_panel.h"
#include "framework/ui/child_accessor.h"
#include "framework/utils/run_handle.h"
#include "host/handle.h"
#include "host/ui/button.h"
#include "host/ui/text.h"
#include "screen_names/UIGame.h"

class TaskIcon;

class UIGame : public UIPanel {
 public:
  HOST_COMPONENT(UIGame)

  static constexpr const char* kTemplate = "UI/Prefabs/UIGame";
  // The goal icon of a kind the deal draws at random.
  static constexpr const char* kRandomKindIcon = "tile_question";
  // Seconds after the popup shows before the first-play guide comes.
  static constexpr float kGuideDelay = 1;

  // The popup of the running scene, made under parent on first use (an
  // existing one keeps its parent). Null when the template cannot be used.
  static UIGame* Create(host::Transform* parent);
  static inline utils_host::RunHandle<UIGame> Instance;

  void UIAppear() override;
  void DisAppear() override;
  void OnFirstFrame() override;

  void OnClickClose();
  void OnClickWatchAd();
  void OnClickPlayGame();
  void UpdateLevelTaskInfo();
  void UpdateToolInfo();
  void PlayEffectWithSound();

  bool IsGame = false;
  std::string InType;
  bool CloseThis = true;
  std::vector<TaskIcon*> TaskIconList;

  TEMPLATE_NODES(UIGame)

 protected:
  void Init() override;
  bool LocalizesInactiveTexts() const override { return true; }

 private:
  void TrackEndLevel(const std::string& behavior);
  // The home scene's first-play guide: Play above the home's guide mask,
  // with its pointer; and back.
  void ShowPlayGuide();
  void HidePlayGuide();
  void StartLevel();

  bool bound_ = false;
  int showing_ = 0;
  // Where Play lies in the popup while the guide holds it.
  host::Handle<host::GameObject> guidePlayHome_;
  int guidePlayIndex_ = 0;
};
