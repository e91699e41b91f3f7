#pragma once
// The application object: the one component of the start-up scene, the
// platform facade of this build (NuboApplicationImp), and the object through
// which every other class reaches the platform (GameApplication::Instance).
//
// It runs the start-up once: the facade's own start-up, the A/B group, the
// channel variant of the config tables and the channel row, the frame rate,
// the sound-key resolvers, GameManager::Init, the login, the local
// notifications, the cross-promotion splash, the channel's logos, an
// optional health notice, and the switch to the home scene. Afterwards it
// ticks the game's action scheduler every frame and schedules the local
// notifications whenever the app loses focus.
//
// Scene properties ({"type": "GameApplication", ...}): each names an object
// of the start-up scene by path, whose first part is a root object of that
// scene ("Canvas/Logos/Splash"):
//   "Obj_Att", "Button_ShowATT", "Image_Att", "Image_Splash", "Image_TapTap",
//   "Image_Quillon", "Image_Velmora", "Image_AgeLimit", "Text_HealthTips",
//   "Text_AttInfo", "Text_AttInfo1", "Text_AttInfo2"
// They are resolved when the object wakes, before it is kept across loads;
// the start-up scene and its logos go when the home scene loads.
#include <string>
#include <vector>

#include "framework/platform/nubo_application_imp.h"
#include "framework/utils/run_field.h"
#include "host/handle.h"
#include "host/sequence.h"

namespace host {
class GameObject;
}
namespace host::ui {
class Button;
class Image;
class Text;
}  // namespace host::ui

class GameApplication : public NuboApplicationImp {
 public:
  HOST_COMPONENT(GameApplication)

  // The first scene, which holds the application object and the logos.
  static constexpr const char* kLaunchScene = "LaunchScene";
  // The scene the start-up ends in.
  static inline utils_host::RunField<struct StartupSceneName, std::string> StartupScene{
      "GameApplication::StartupScene", "StoreScene"};

  // Paths of the start-up scene's objects from the scene's roots; a copy
  // keeps these only.
  HOST_PROPERTIES(GameApplication, NuboApplicationImp::Properties(),
                  host::Field("Obj_Att", &GameApplication::objAttPath_),
                  host::Field("Button_ShowATT", &GameApplication::buttonShowAttPath_),
                  host::Field("Image_Att", &GameApplication::imageAttPath_),
                  host::Field("Image_Splash", &GameApplication::imageSplashPath_),
                  host::Field("Image_TapTap", &GameApplication::imageTapTapPath_),
                  host::Field("Image_Quillon", &GameApplication::imageQuillonPath_),
                  host::Field("Image_Velmora", &GameApplication::imageVelmoraPath_),
                  host::Field("Image_AgeLimit", &GameApplication::imageAgeLimitPath_),
                  host::Field("Text_HealthTips", &GameApplication::textHealthTipsPath_),
                  host::Field("Text_AttInfo", &GameApplication::textAttInfoPath_),
                  host::Field("Text_AttInfo1", &GameApplication::textAttInfo1Path_),
                  host::Field("Text_AttInfo2", &GameApplication::textAttInfo2Path_))

  GameApplication() = default;

  // The registered application object; when there is none (and an engine
  // runs), a new object with one, whose wake runs the whole start-up.
  static GameApplication* Instance();

  // Parses every config table now, so that a malformed one stops the start
  // with an error naming it, instead of failing at its first lookup in the
  // middle of play. Rows that references name but no table holds are logged.
  static void CheckConfigTables();

  // Why the running engine's start-up stopped (a malformed config table), or
  // empty. The engine is asked to quit; the program shows the reason and
  // exits with 1.
  static const std::string& StartFailure();

  void OnWake() override;
  void OnFrame() override;
  void OnFocusChanged(bool isFocus) override;

  void Initialization();
  // The start-up logos, run when the cross-promotion splash has closed.
  void ShowSplashIcon();
  void ShowHealthTips();
  // Switches to StartupScene through the loading scene.
  void LoadSense();
  std::string GetSystemLanguage();

  // The tracking-consent flow; nothing in the start-up starts it.
  void ShowATT();
  void OnClickShowATT();
  host::Sequence WaitLoadSense();
  host::Sequence WaitPlayClick();

  // The objects of the start-up scene (null when the scene lacks them).
  host::GameObject* Obj_Att() const { return objAtt_.get(); }
  host::ui::Button* Button_ShowATT() const { return buttonShowAtt_.get(); }
  host::ui::Image* Image_Att() const { return imageAtt_.get(); }
  host::ui::Image* Image_Splash() const { return imageSplash_.get(); }
  host::ui::Image* Image_TapTap() const { return imageTapTap_.get(); }
  host::ui::Image* Image_Quillon() const { return imageQuillon_.get(); }
  host::ui::Image* Image_Velmora() const { return imageVelmora_.get(); }
  host::ui::Image* Image_AgeLimit() const { return imageAgeLimit_.get(); }
  host::ui::Text* Text_HealthTips() const { return textHealthTips_.get(); }
  host::ui::Text* Text_AttInfo() const { return textAttInfo_.get(); }
  host::ui::Text* Text_AttInfo1() const { return textAttInfo1_.get(); }
  host::ui::Text* Text_AttInfo2() const { return textAttInfo2_.get(); }

 private:
  void ResolveSceneObjects();
  void ChooseLanguage();
  void ChooseChannel(const std::string& tag);
  void LoadStartupScene(const std::string& why);

  std::string objAttPath_, buttonShowAttPath_, imageAttPath_, imageSplashPath_, imageTapTapPath_,
      imageQuillonPath_, imageVelmoraPath_, imageAgeLimitPath_, textHealthTipsPath_,
      textAttInfoPath_, textAttInfo1Path_, textAttInfo2Path_;
  host::Handle<host::GameObject> objAtt_;
  host::Handle<host::ui::Button> buttonShowAtt_;
  host::Handle<host::ui::Image> imageAtt_, imageSplash_, imageTapTap_, imageQuillon_, imageVelmora_,
      imageAgeLimit_;
  host::Handle<host::ui::Text> textHealthTips_, textAttInfo_, textAttInfo1_, textAttInfo2_;
  bool startupRan_ = false;
};
