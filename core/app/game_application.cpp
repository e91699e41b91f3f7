/*
 * Takes the game from its start-up scene to the first playable one. Waking finds the scene's logos
 * and texts, chooses language and channel tables and initializes the game manager; closing the
 * splash then starts a chain of fades that ends in LoadStartupScene. Each step is started by the
 * completion callback of the one before, so a callback that is not run stops the chain. Callbacks
 * hold a handle to the application, not a bare pointer, because they run later. A malformed table
 * ends the start in OnWake, with the reason kept for StartFailure.
 */
#include "core/app/game_application.h"

#include <algorithm>

#include "core/config/config_error.h"
#include "core/config/config_manager.h"
#include "core/config/difference_template.h"
#include "core/config/message_template.h"
#include "core/config/sound_template.h"
#include "core/config/string_template.h"
#include "core/services/game_manager.h"
#include "framework/platform/ab_test_manager.h"
#include "framework/scenes/loading_scene.h"
#include "framework/sound/sample_sound_2d.h"
#include "host/ascii.h"
#include "host/engine.h"
#include "host/game_object.h"
#include "host/log.h"
#include "host/scene.h"
#include "framework/utils/run_handle.h"
#include "host/tween/ui_tweens.h"
#include "host/ui/button.h"
#include "host/ui/image.h"
#include "host/ui/text.h"

namespace {

// Why the run's start-up stopped.
struct StartFailureReason {
  // Written when OnWake catches a ConfigError; StartFailure hands it out.
  std::string text;
};

// OnWake fills this slot. Until then it is empty, and Instance() creates the application if an
// engine exists.
utils_host::RunHandle<GameApplication>& InstanceSlot() {
  static utils_host::RunHandle<GameApplication> instance;
  return instance;
}

// The object at path, whose first part names a root object of scene.
host::GameObject* FindInScene(const host::Scene* scene, const std::string& path) {
  // For "UI/Logo/Icon" the root "UI" is looked up first, then "Logo/Icon" below it. A path without
  // a slash gives the root itself. If two roots share a name, the first one wins.
  if (path.empty()) return nullptr;
  auto slash = path.find('/');
  std::string root = path.substr(0, slash);
  host::GameObject* found = nullptr;
  if (scene) {
    for (const auto& r : scene->roots())
      if (r->name() == root) {
        found = r.get();
        break;
      }
  }
  if (!found || slash == std::string::npos) return found;
  return found->Find(path.substr(slash + 1));
}

// An empty path means the field is not set and gives an empty handle in silence. A path that leads
// to no object, or to one without a T, also gives an empty handle but logs a warning, so users of
// the fields must test them.
template <class T>
host::Handle<T> ComponentAt(const host::Scene* scene, const std::string& path, const char* field) {
  if (path.empty()) return {};
  auto* object = FindInScene(scene, path);
  T* component = object ? object->GetComponent<T>() : nullptr;
  if (!component)
    host::Log::Warning(std::string("start-up scene: ") + field + " not found at " + path);
  return component;
}

// A missing row or text is logged and gives an empty string; the caller is not stopped.
std::string NotificationText(const std::string& key) {
  auto row = MessageTemplate::Tem(key);
  if (!row || !row->text) {
    host::Log::Error("no notification text for " + key);
    return {};
  }
  return row->text->text;
}

// "\n" written as two characters in a table text becomes a line feed.
std::string WithLineFeeds(std::string text) {
  // The search goes on one place after the new line feed, since two characters became one. In a,
  // backslash, n, b the match is at 1, and the next search starts at 2, on the b.
  for (auto at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
    text.replace(at, 2, "\n");
  return text;
}

}  // namespace

// Returns null when there is no engine to create the object in. The slot is read again at the end
// because OnWake, not this method, fills it.
GameApplication* GameApplication::Instance() {
  if (auto* app = InstanceSlot().get()) return app;
  if (!host::Engine::Instance()) return nullptr;
  auto* object = host::GameObject::Create("GameApplication");
  object->AddComponent<GameApplication>();
  return InstanceSlot().get();
}

// Looks in the scene this object is in now, so it has to run before the object is moved to another
// one.
void GameApplication::ResolveSceneObjects() {
  const host::Scene* scene = gameObject()->scene();
  if (!objAttPath_.empty()) {
    objAtt_ = FindInScene(scene, objAttPath_);
    if (!objAtt_) host::Log::Warning("start-up scene: Obj_Att not found at " + objAttPath_);
  }
  buttonShowAtt_ = ComponentAt<host::ui::Button>(scene, buttonShowAttPath_, "Button_ShowATT");
  imageAtt_ = ComponentAt<host::ui::Image>(scene, imageAttPath_, "Image_Att");
  imageSplash_ = ComponentAt<host::ui::Image>(scene, imageSplashPath_, "Image_Splash");
  imageTapTap_ = ComponentAt<host::ui::Image>(scene, imageTapTapPath_, "Image_TapTap");
  imageQuillon_ = ComponentAt<host::ui::Image>(scene, imageQuillonPath_, "Image_Quillon");
  imageVelmora_ = ComponentAt<host::ui::Image>(scene, imageVelmoraPath_, "Image_Velmora");
  imageAgeLimit_ = ComponentAt<host::ui::Image>(scene, imageAgeLimitPath_, "Image_AgeLimit");
  textHealthTips_ = ComponentAt<host::ui::Text>(scene, textHealthTipsPath_, "Text_HealthTips");
  textAttInfo_ = ComponentAt<host::ui::Text>(scene, textAttInfoPath_, "Text_AttInfo");
  textAttInfo1_ = ComponentAt<host::ui::Text>(scene, textAttInfo1Path_, "Text_AttInfo1");
  textAttInfo2_ = ComponentAt<host::ui::Text>(scene, textAttInfo2Path_, "Text_AttInfo2");
}

void GameApplication::OnWake() {
  // Set before anything else, so that a call to Instance() during the rest of the wake finds this
  // object and does not create a second one.
  InstanceSlot() = this;
  // Before the facade keeps this object across loads, while it still sits
  // in the start-up scene.
  ResolveSceneObjects();
  NuboApplicationImp::OnWake();
  // Lower case, so that the channel and its flags are looked up the same way however the tag is
  // written.
  const std::string tag = host::AsciiLower(appTag());
  ABTestManager::SetWithWeights({40, 30, 30});
  try {
    ChooseLanguage();
    ChooseChannel(tag);
  } catch (const ConfigError& e) {
    // The reason is stored before the engine is told to quit. The return then skips
    // Initialization, so there is no login and no splash with unusable tables.
    host::RunningService<StartFailureReason>()->text =
        std::string("a config table is malformed: ") + e.what();
    if (auto* engine = host::Engine::Instance()) engine->Quit();
    return;
  }
  Initialization();
}

// An empty string means no failure was recorded. Passing false and testing for null lets a caller
// ask without a record having been made.
const std::string& GameApplication::StartFailure() {
  static const std::string none;
  auto* reason = host::RunningService<StartFailureReason>(false);
  return reason ? reason->text : none;
}

// Parses all tables at the start, so that a malformed one shows up here and not at its first use.
// The error is logged and thrown on; in the start-up it passes through ChooseChannel to OnWake.
void GameApplication::CheckConfigTables() {
  try {
    ConfigManager::ParseAll();
  } catch (const ConfigError& e) {
    host::Log::Error(std::string("a config table is malformed: ") + e.what());
    throw;
  }
}

// The device language, as the platform reports it, picks the texts' table.
void GameApplication::ChooseLanguage() {
  std::string language = systemLanguage();
  // With the language unchanged, tables already read stay as they are.
  if (language == ConfigManager::SystemLanguage()) return;
  host::Log::Info("system language: " + language);
  // Set before the reset below, so that tables read again come in the new language.
  ConfigManager::SetSystemLanguage(std::move(language));
  // Tables looked up before (the program's check of the app tag) are read again.
  if (ConfigManager::Initialized()) ConfigManager::Reset();
}

void GameApplication::ChooseChannel(const std::string& tag) {
  // A tag without a channel keeps the current tables. The reset comes before the check, so that
  // the tables checked are those of the chosen channel.
  if (auto channel = ConfigManager::ChannelTagOf(tag)) ConfigManager::Reset(*channel);
  CheckConfigTables();
  try {
    // A missing row does not stop the start: the error is logged, and ShowSplashIcon tests the
    // flags before it reads them.
    GameManager::Instance().difference = DifferenceTemplate::ForAppTag(tag);
  } catch (const std::exception& e) {
    host::Log::Error(std::string("no channel row for the app tag \"") + tag + "\": " + e.what());
  }
}

void GameApplication::Initialization() {
  SetFrameRate(60);
  GameManager::Instance().Init();
  Login();
  // The host's pointer input is single-touch, so there is no multi-touch to
  // switch off.
  RegisterLocalNotification();

  // The splash may close after this object is gone; the callback then does nothing. Without a
  // client it is called at once, so the start goes on without a splash.
  host::Handle<GameApplication> self(this);
  auto closeCallback = [self] {
    if (auto* app = self.get()) app->ShowSplashIcon();
  };
  if (auto* client = crossPromotion()) {
    client->ShowSplash(closeCallback);
  } else {
    host::Log::Warning("no cross-promotion client: no start-up splash");
    closeCallback();
  }
}

void GameApplication::ShowSplashIcon() {
  // Lets the chain start once, even if the close callback comes again.
  if (startupRan_) return;
  startupRan_ = true;
  auto& manager = GameManager::Instance();
  const auto& flags = manager.difference;
  // Pairs each logo with the flag that shows it. The flag names do not follow the image names, so
  // this table is what ties them together.
  const std::pair<host::ui::Image*, bool> logos[] = {
      {Image_Splash(), flags && flags->ShowTazuLogo},
      {Image_TapTap(), flags && flags->ShowTaptapLogo},
      {Image_Quillon(), flags && flags->ShowOstroLogo},
      {Image_Velmora(), flags && flags->ShowNuboLogo},
      {Image_AgeLimit(), flags && flags->ShowAgeLimit},
  };
  for (const auto& [image, shown] : logos)
    if (image && shown) host::tween::Fade(*image, 1, 1);
  if (!Image_Splash())
    host::Log::Error("start-up scene has no splash logo (Image_Splash): the start-up stops here");

  host::Handle<GameApplication> self(this);
  // Logos take one second to fade in, and two seconds after the start they begin to fade out for
  // one more, so the next step comes at about three seconds.
  manager.DelayDoAction(
      2, this,
      [self] {
        auto* app = self.get();
        for (auto* image : {app->Image_Splash(), app->Image_TapTap(), app->Image_Quillon(),
                            app->Image_Velmora(), app->Image_AgeLimit()}) {
          if (!image) continue;
          auto fade = host::tween::Fade(*image, 0, 1);
          // The next step hangs on the splash logo's fade alone, so it runs once and not once for
          // each logo. That fade runs even if the flag kept the logo hidden, as the start-up
          // depends on it.
          if (image != app->Image_Splash()) continue;
          fade.OnComplete([self] {
            auto* app = self.get();
            if (!app) return;
            const auto& flags = GameManager::Instance().difference;
            if (flags && flags->ShowHealthTips) {
              app->ShowHealthTips();
            } else {
              app->LoadSense();
            }
          });
        }
      },
      "delaydo");
}

// Fades the notice in for 1 second, holds it for 0.5 and fades it out for 1, about 2.5 seconds in
// all, before LoadSense. Without the text it loads directly.
void GameApplication::ShowHealthTips() {
  auto* text = Text_HealthTips();
  if (!text) {
    host::Log::Warning("start-up scene has no health notice (Text_HealthTips)");
    LoadSense();
    return;
  }
  host::Handle<GameApplication> self(this);
  host::tween::Fade(*text, 1, 1).OnComplete([self] {
    if (!self) return;
    GameManager::Instance().DelayDoAction(
        0.5f, self.get(),
        [self] {
          // Looked up again because the text may have gone during the hold; loading then follows
          // at once, so the chain does not stop.
          auto* text = self->Text_HealthTips();
          if (!text) return self->LoadSense();
          host::tween::Fade(*text, 0, 1).OnComplete([self] {
            if (self) self->LoadSense();
          });
        },
        "delaydo");
  });
}

void GameApplication::LoadSense() {
  LoadStartupScene("start-up done: loading " + StartupScene.Get());
}

// Ends both the logo chain and the consent paths. With an empty scene name the reason is logged
// but nothing is loaded.
void GameApplication::LoadStartupScene(const std::string& why) {
  host::Log::Info(why);
  if (!StartupScene.Get().empty()) LoadingScene::GotoScene(StartupScene, "LoadingScene");
}

void GameApplication::OnFrame() {
  NuboApplicationImp::OnFrame();
  // Existing() may give null, and the frame then goes on without a manager.
  if (auto* manager = GameManager::Existing()) manager->_ActionMainManager.UpdateLogic();
}

void GameApplication::OnFocusChanged(bool isFocus) {
  NuboApplicationImp::OnFocusChanged(isFocus);
  // Cleared both on gaining and on losing focus. Leaving the game then schedules the three
  // reminders afresh instead of adding to earlier ones, and coming back leaves none.
  ClearAllLocalNotifications();
  if (!isFocus) {
    AddCommonLocalNotifications(NotificationText("notify:nextday"),
                                NotificationText("notify:thirdday"),
                                NotificationText("notify:fourthday"));
  }
}

std::string GameApplication::GetSystemLanguage() {
  return GameManager::Instance().GetSystemLanguage();
}

// --- Tracking consent (no path of the start-up starts it) ---------------------------

void GameApplication::ShowATT() {
  // Three ways on: no request needed loads the scene, a request without attInduce is made at once,
  // and with attInduce the panel is shown first and WaitPlayClick makes the request.
  const bool induce = GetRemoteBool("attInduce", false);
  const bool review = GetRemoteBool("attAppStoreReview", true);
  host::Handle<GameApplication> self(this);
  if (!NeedRequestAppTrackingTransparencyAuthorization(review)) {
    LoadStartupScene("tracking consent not needed");
    return;
  }
  if (!induce) {
    RequestAppTrackingTransparencyAuthorization([self] {
      if (self) self->LoadStartupScene("tracking consent answered");
    });
    return;
  }
  if (auto* panel = Obj_Att()) panel->SetActive(true);
  const std::pair<host::ui::Text*, const char*> texts[] = {
      {Text_AttInfo(), "@2013"}, {Text_AttInfo1(), "@2014"}, {Text_AttInfo2(), "@2015"}};
  for (const auto& [text, key] : texts)
    if (text) text->SetText(WithLineFeeds(GameManager::GetText(key)));
  if (auto* splash = Image_Splash()) splash->gameObject()->SetActive(false);
  StartSequence(WaitPlayClick());
}

// Makes the request at once, without the panel's wait, and loads the scene when it is answered or
// not needed.
void GameApplication::OnClickShowATT() {
  const bool review = GetRemoteBool("attAppStoreReview", false);
  if (!NeedRequestAppTrackingTransparencyAuthorization(review)) {
    LoadStartupScene("tracking consent not needed");
    return;
  }
  host::Handle<GameApplication> self(this);
  RequestAppTrackingTransparencyAuthorization([self] {
    if (self) self->LoadStartupScene("tracking consent answered");
  });
}

host::Sequence GameApplication::WaitLoadSense() {
  co_await host::WaitSeconds(4);
  ShowATT();
}

host::Sequence GameApplication::WaitPlayClick() {
  // No click is awaited: the request follows by itself three seconds after the panel appears.
  co_await host::WaitSeconds(3);
  host::Handle<GameApplication> self(this);
  RequestAppTrackingTransparencyAuthorization([self] {
    if (self) self->LoadStartupScene("tracking consent answered");
  });
}
