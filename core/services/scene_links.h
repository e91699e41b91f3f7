#pragma once
// How the game-wide services reach the two scene controllers. The home scene
// controller (StoreScene) and the puzzle scene controller (GameScene) live
// in libraries above this one; while one runs it registers itself here, and
// the services call it through these interfaces. A controller counts only
// while it is alive and its scene is the active one, so every call made
// through a link does nothing when that scene is not running.
#include <functional>
#include <optional>
#include <string>

#include "host/component.h"
#include "host/handle.h"
#include "host/math.h"
#include "host/transform.h"

namespace host::ui {
class Text;
}

// What the result and shop popups ask of either scene's resource bar and
// lives timer. Both scene controllers answer it through ResBarLink; a scene
// without the bar answers null and does nothing.
class ResBarSceneLink {
 public:
  virtual ~ResBarSceneLink() = default;
  // The heart timer label ("HeartTime") and the heart count label ("HeartNumber").
  virtual host::ui::Text* HeartTimeLabel() { return nullptr; }
  virtual host::ui::Text* HeartNumberLabel() { return nullptr; }
  // The heart icon ("HeartIcon"), where flying hearts land.
  virtual host::Transform* HeartIconTransform() { return nullptr; }
  // The crystal flight's start ("DrillIconFly").
  virtual host::Transform* CrystalFlyStartTransform() { return nullptr; }
  // The crystal icon ("DrillIcon"), where flying crystals land, and the
  // crystal counter's text ("DrillNumber").
  virtual host::Transform* CrystalIconTransform() { return nullptr; }
  virtual host::ui::Text* CrystalNumberLabel() { return nullptr; }
  // Slides the resource bar into view, or out of it.
  virtual void UI_InResPoint() {}
  virtual void UI_OutResPoint() {}
  // Brings the lives up to date, rewrites the heart count, then runs the
  // refresh hook.
  virtual void RefreshTime() {}
  // The scene's refresh hook (Action_Refresh), replacing the one it held.
  virtual void SetActionRefresh(std::function<void()>) {}

 protected:
  static void Unsupported(const char* what);
};

// What the services ask of the home scene.
class HomeSceneLink : public ResBarSceneLink {
 public:
  // The layer above the popups (toasts, screen effects): "UITopLayer".
  virtual host::Transform* ccUITopLayerTransform() = 0;
  // The popup layer "UIPopLayer" and the front layer "UIFront".
  virtual host::Transform* ccUIPopLayerTransform() = 0;
  virtual host::Transform* ccUIFrontTransform() = 0;
  // The gold counter's text.
  virtual host::ui::Text* ccMoneyNumber_Text() = 0;
  // Redraw the gold and crystal counters from the save data over
  // changeTime seconds (at once when it is 0 or less).
  virtual void UpdateRes(float changeTime) = 0;
  virtual void UpdateRes_Crystal(float changeTime) = 0;
  virtual void UpdateRes_Gold(float changeTime) = 0;
  // The doll's and the room's front or back effect holders; null while the
  // doll or the room is not built.
  virtual host::Transform* CharacterEffectHolder(bool front) = 0;
  virtual host::Transform* RoomEffectHolder(bool front) = 0;
  // The key of the task that runs (StoreScene::IsInTask).
  virtual void SetIsInTask(const std::string& taskId) = 0;
  // The first-visit guide: its full-screen mask "GuideMaskPoint" (what is
  // moved under it is shown above the mask) and the pointer "Point4" at the
  // pre-level popup's Play.
  virtual host::Transform* ccGuideMaskPointTransform();
  virtual host::Transform* ccPoint4Transform();
  // What the offers ask of the home (null, or nothing, unless the home
  // answers): the crystal and gold icons of the resource bar ("DrillIcon",
  // "MoneyIcon"), where flights land; the Play button "GameButton" and its
  // holder "GameButtonPoint"; the wheel's and the bundle's entries
  // ("RollPoint", "DiscountShopPoint"); the unlimited-lives icon
  // "HeartUnLimitIcon"; the unlimited-lives time the heart timer shows
  // (TimeLimitLeft).
  virtual host::Transform* ccDrillIconTransform() { return nullptr; }
  virtual host::Transform* ccMoneyIconTransform() { return nullptr; }
  virtual host::Transform* ccGameButtonTransform() { return nullptr; }
  virtual host::Transform* ccGameButtonPointTransform() { return nullptr; }
  virtual host::GameObject* ccRollPoint() { return nullptr; }
  virtual host::GameObject* ccDiscountShopPoint() { return nullptr; }
  virtual host::GameObject* ccHeartUnLimitIcon() { return nullptr; }
  virtual void SetTimeLimitLeft(float) {}
};

// What the services ask of the puzzle scene.
class PuzzleSceneLink : public ResBarSceneLink {
 public:
  // The puzzle's popup layer "UIPop".
  virtual host::Transform* ccUIPopTransform() = 0;
  // Seconds played in this level (GameTimeDuration).
  virtual float GameTimeDuration();
  // After a rewarded revive: the level is no longer over, hints are allowed,
  // the free hint completes a triple from the tray (ForceTips) and the
  // Remap, Undo, Tips and Pause buttons work again.
  virtual void ReviveLevel();
  // The tool buttons (the flying tool icons' targets) by EnumAdPosition of
  // the tool (3 Tips, 4 Undo, 5 Remap); null for another position.
  virtual host::Transform* ToolButtonTransform(int adPosition);
  // The effect and sound on a tool's button, and the three tool counters.
  virtual void PlayEffectWithSound(int adPosition);
  virtual void UpdateToolsCount();
  // The bomb button and the point the special meteor lands on.
  virtual host::Transform* ccSpecialToolButtonTransform() = 0;
  virtual host::Transform* ccSpecialEffectMovePointTransform() = 0;
  // The meteor template "Meteor" (its parent holds the flying clones) and
  // the tray "Tiles"; null when the scene has none.
  virtual host::Transform* ccMeteorTransform() { return nullptr; }
  virtual host::Transform* ccTrayTransform() { return nullptr; }
  // The count goal bar's fill, 0 to 1.
  virtual float ChargeFill() { return 0; }
  // Where the count goal bar's fill ends, a world point; null when the
  // scene has no bar (the meteors then aim at the bar's fixed place).
  virtual std::optional<host::Vec3> ChargeFillEnd() { return std::nullopt; }
  // A bomb is flying or hitting.
  virtual bool UseBoom() { return false; }
};

// The flight of a meteor effect (MeteorFly of the puzzle): a component of the
// meteor template that flies from start over middle to end (local points of
// its parent) in totalTime seconds.
class MeteorFlight {
 public:
  virtual ~MeteorFlight() = default;
  virtual void InitMeteor(host::Vec3 startpos, host::Vec3 middlepos, host::Vec3 endpos,
                          float totaltime, bool isSpecial, bool isBoom) = 0;
};

class SceneLinks {
 public:
  static constexpr const char* kHomeScene = "StoreScene";
  static constexpr const char* kPuzzleScene = "GameScene";

  // A controller registers itself when it wakes; a later registration
  // replaces an earlier one.
  template <class Controller>
  static void RegisterHome(Controller* controller) {
    SetHome(controller, controller);
  }
  template <class Controller>
  static void RegisterPuzzle(Controller* controller) {
    SetPuzzle(controller, controller);
  }

  // The registered controller while it is alive and its scene is active.
  static HomeSceneLink* Home();
  static PuzzleSceneLink* Puzzle();
  // The running scene's resource bar: the home's or the puzzle's; null in
  // any other scene.
  static ResBarSceneLink* ResBar();
  // The active scene's name ("" without an engine).
  static std::string ActiveSceneName();

 private:
  static void SetHome(host::Component* owner, HomeSceneLink* link);
  static void SetPuzzle(host::Component* owner, PuzzleSceneLink* link);
};
