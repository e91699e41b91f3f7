#include "core/app/game_application.h"

#include <gtest/gtest.h>

#include "core/app/game_launch.h"
#include "core/app/testing/core_test_support.h"
#include "core/config/config_error.h"
#include "core/config/config_manager.h"
#include "core/config/config_test_support.h"
#include "core/config/difference_template.h"
#include "core/config/message_template.h"
#include "core/config/sound_template.h"
#include "core/config/string_template.h"
#include "framework/platform/ab_test_manager.h"
#include "framework/platform/nubo_application_android_imp.h"
#include "framework/scenes/loading_scene.h"
#include "host/game_object.h"
#include "host/log.h"
#include "host/ui/image.h"
#include "host/ui/text.h"

namespace {

using core_testing::RecordingApplication;

class StartupTest : public core_testing::CoreRun {
 protected:
  StartupTest() {
    // The start-up scene's application object records what it sends.
    host::ComponentRegistry::Register<RecordingApplication>("GameApplication");
  }
  ~StartupTest() override { RegisterCoreComponents(); }

  RecordingApplication* Launch(const std::string& appTag) {
    engine().prefs().SetString("app_tag", appTag);
    EXPECT_TRUE(GameLaunch::LoadLaunchScene(engine()));
    return dynamic_cast<RecordingApplication*>(GameApplication::Instance());
  }

  // Runs until the home scene is active or seconds have passed; the time it took.
  float RunUntilHome(float seconds) {
    float start = engine().unscaledTime();
    while (engine().scenes().activeSceneName() != "StoreScene" &&
           engine().unscaledTime() - start < seconds)
      engine().Step();
    return engine().unscaledTime() - start;
  }

  float Alpha(const char* path) {
    auto* o = engine().scenes().FindObject("Canvas", true);
    auto* logo = o ? o->Find(path) : nullptr;
    auto* image = logo ? logo->GetComponent<host::ui::Image>() : nullptr;
    if (image) return image->alpha();
    auto* text = logo ? logo->GetComponent<host::ui::Text>() : nullptr;
    return text ? text->alpha() : -1;
  }
};

TEST_F(StartupTest, StartsFromTheLaunchSceneAndEndsAtHome) {
  auto* app = Launch("cn_vivo");
  ASSERT_NE(app, nullptr);
  EXPECT_EQ(app->gameObject()->name(), "__nuboapplication__");

  // The A/B group is drawn once and stored for this version.
  const std::string key = ABTestManager::ArchiveKey(ABTestManager::autoName());
  ASSERT_TRUE(engine().prefs().HasKey(key));
  int group = engine().prefs().GetInt(key, -1);
  EXPECT_GE(group, 0);
  EXPECT_LE(group, 2);

  // The app tag picks the channel variant and the channel row.
  EXPECT_EQ(ConfigManager::Tag(), "vivo");
  ASSERT_NE(GameManager::Instance().difference, nullptr);
  EXPECT_EQ(GameManager::Instance().difference->key, "cn_vivo");
  EXPECT_EQ(engine().targetFrameRate(), 60);
  EXPECT_TRUE(GameManager::Instance().IsFirstIn);

  // The device information goes first (the facade's wake), then the game's start.
  auto names = app->Names();
  auto info = std::find(names.begin(), names.end(), "tolvan_system_info");
  auto init = std::find(names.begin(), names.end(), "zq_init_info");
  ASSERT_NE(info, names.end());
  ASSERT_NE(init, names.end());
  EXPECT_LT(info, init);
  auto start = app->Named("zq_init_info").front();
  EXPECT_EQ(start.Keys(), (std::vector<std::string>{"ABT", "play_lev"}));
  EXPECT_EQ(start.Text("ABT"), ABTestManager::abtValue());
  EXPECT_EQ(start.Text("ABT"), "v1.0.0." + std::to_string(group));
  EXPECT_EQ(start.Text("play_lev"), std::to_string(PlayerData::Instance().GetShowLevel()));

  // Logos (3 s), the channel's health notice (2.5 s), the loading scene (2 s).
  float took = RunUntilHome(10);
  EXPECT_EQ(engine().scenes().activeSceneName(), "StoreScene");
  EXPECT_NEAR(took, 7.5f, 0.1f);
  EXPECT_EQ(GameApplication::Instance(), app);
}

TEST_F(StartupTest, LogosFadeThenTheLoadingSceneLeadsHome) {
  auto* app = Launch("en_gp");  // splash and maker's logos on, no health notice
  ASSERT_NE(app, nullptr);
  engine().RunFor(1.5f);
  EXPECT_NEAR(Alpha("Logos/Splash"), 1, 1e-4);
  EXPECT_NEAR(Alpha("Logos/Velmora"), 1, 1e-4);
  EXPECT_NEAR(Alpha("Logos/TapTap"), 0, 1e-4);  // its flag is off
  EXPECT_NEAR(Alpha("AgeLimit"), 0, 1e-4);
  engine().RunFor(1.0f);
  EXPECT_GT(Alpha("Logos/Splash"), 0.1);  // fading out since 2 s
  EXPECT_LT(Alpha("Logos/Splash"), 0.9);
  EXPECT_FALSE(LoadingScene::Loading);
  engine().RunFor(0.6f);
  EXPECT_TRUE(LoadingScene::Loading);  // the switch began when the splash was gone
  float took = RunUntilHome(5);
  EXPECT_EQ(engine().scenes().activeSceneName(), "StoreScene");
  // 3 s of logos and the loading scene's 2 s wait.
  EXPECT_NEAR(3.1f + took, 5.0f, 0.1f);
  // The application object stays; the start-up scene and its logos are gone.
  EXPECT_EQ(GameApplication::Instance(), app);
  EXPECT_EQ(app->Image_Splash(), nullptr);
}

TEST_F(StartupTest, ChannelsByAppTag) {
  struct Case {
    const char* appTag;
    const char* channel;
    const char* row;
    bool healthNotice;
  };
  const Case cases[] = {
      {"CN_VIVO", "vivo", "cn_vivo", true},
      {"en_gp", "", "en_gp", false},
      {"xx_nowhere", "", "en_gp", false},  // no row of its own: the first row
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.appTag);
    RegisterCoreComponents();
    host::ComponentRegistry::Register<RecordingApplication>("GameApplication");
    host::Engine run;
    run.prefs().SetString("app_tag", c.appTag);
    run.scenes().LoadAdditive(GameApplication::kLaunchScene);
    EXPECT_EQ(ConfigManager::Tag(), c.channel);
    ASSERT_NE(GameManager::Instance().difference, nullptr);
    EXPECT_EQ(GameManager::Instance().difference->key, c.row);
    // Home after 5 s, or 2.5 s later with the health notice.
    float expected = c.healthNotice ? 7.5f : 5.0f;
    run.RunFor(2.5f);
    auto* notice = run.scenes().FindObject("HealthTips", true);
    ASSERT_NE(notice, nullptr);
    EXPECT_NEAR(notice->GetComponent<host::ui::Text>()->alpha(), 0, 1e-4);
    if (c.healthNotice) {
      run.RunFor(1.7f);  // shown from 4 s to 4.5 s
      EXPECT_NEAR(notice->GetComponent<host::ui::Text>()->alpha(), 1, 1e-4);
    }
    run.RunFor(expected - 0.2f - run.unscaledTime());
    EXPECT_NE(run.scenes().activeSceneName(), "StoreScene");
    run.RunFor(0.4f);
    EXPECT_EQ(run.scenes().activeSceneName(), "StoreScene");
  }
}

TEST_F(StartupTest, LosingFocusSchedulesTheNoticesFromTheTables) {
  auto* app = Launch("en_gp");
  ASSERT_NE(app, nullptr);
  engine().SetFocus(false);
  EXPECT_EQ(app->clears, 1);
  ASSERT_EQ(app->notices.size(), 7u);
  auto text = [](const char* key) { return MessageTemplate::Tem(key)->text->text; };
  EXPECT_NE(text("notify:nextday").find(app->notices[0].first), std::string::npos);
  EXPECT_EQ(app->notices[1].first, text("notify:thirdday"));
  EXPECT_EQ(app->notices[4].first, text("notify:fourthday"));
  engine().SetFocus(true);
  EXPECT_EQ(app->clears, 2);
  EXPECT_EQ(app->notices.size(), 7u);  // gaining focus only clears
}

TEST_F(StartupTest, InstanceMakesTheApplicationWhenThereIsNone) {
  RegisterCoreComponents();
  engine().prefs().SetString("app_tag", "cn_oppo");
  auto* app = GameApplication::Instance();
  ASSERT_NE(app, nullptr);
  EXPECT_EQ(GameApplication::Instance(), app);
  EXPECT_EQ(engine().scenes().FindObject("__nuboapplication__"), app->gameObject());
  ASSERT_NE(GameManager::Instance().difference, nullptr);
  EXPECT_EQ(GameManager::Instance().difference->key, "cn_oppo");
  // Without the start-up scene's logos the start-up stops after the splash.
  engine().RunFor(6);
  EXPECT_NE(engine().scenes().activeSceneName(), "StoreScene");
}

TEST_F(StartupTest, TheConsentFlowEndsAtHomeWhetherOrNotItAsks) {
  struct Case {
    const char* name;
    bool fromButton;
    bool needed;
    bool review;  // the default of "attAppStoreReview" for that entry
  };
  const Case cases[] = {
      {"not needed", false, false, true},
      {"asked", false, true, true},
      {"button, not needed", true, false, false},
      {"button, asked", true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RegisterCoreComponents();
    host::ComponentRegistry::Register<RecordingApplication>("GameApplication");
    host::Engine run;
    run.prefs().SetString("app_tag", "en_gp");
    ASSERT_TRUE(GameLaunch::LoadLaunchScene(run));
    auto* app = dynamic_cast<RecordingApplication*>(GameApplication::Instance());
    ASSERT_NE(app, nullptr);
    app->needConsent = c.needed;
    if (c.fromButton) {
      app->OnClickShowATT();
    } else {
      app->ShowATT();
    }
    EXPECT_EQ(app->consentReviews, std::vector<bool>{c.review});
    EXPECT_EQ(LoadingScene::Loading, !c.needed);
    if (c.needed) {
      ASSERT_TRUE(static_cast<bool>(app->pendingConsent));
      app->pendingConsent();  // the player answered
      EXPECT_TRUE(LoadingScene::Loading);
    }
  }
}

TEST(ConfigTableCheck, AMalformedTableStopsTheStartNamingIt) {
  {
    host::Engine run;
    ConfigDataSet::Load("en_gp");
    EXPECT_NO_THROW(GameApplication::CheckConfigTables());  // the shipped data set
  }
  host::Engine run;
  ConfigAssetsFolder folder;
  folder.WriteMinimalTables();
  std::string row = "1";
  for (int i = 0; i < 40; ++i) row += "%^%";
  folder.Write("TaskTemplate", row + "%-%\n" + row);
  ConfigManager::Reset();
  host::LogCapture log;
  try {
    GameApplication::CheckConfigTables();
    ADD_FAILURE() << "a duplicate key went unnoticed";
  } catch (const ConfigError& e) {
    EXPECT_EQ(e.table(), "TaskTemplate");
    EXPECT_EQ(e.kind(), ConfigError::Kind::DuplicateKey);
  }
  EXPECT_TRUE(log.ContainsError("TaskTemplate"));
}

// The phone's bridge class as far as the start-up asks it: the device's
// language tag and the app tag; every other call answers its empty value.
class LanguageBridge : public NativeBridge {
 public:
  explicit LanguageBridge(std::string languageTag) : languageTag_(std::move(languageTag)) {}
  NativeValue CallStatic(std::string_view method, const NativeArgs&, NativeKind kind) override {
    if (method == "GetSystemLanguage") return languageTag_;
    if (method == "GetTag") return std::string("en_gp");
    return EmptyNativeValue(kind);
  }
  std::unique_ptr<NativeObject> CallStaticObject(std::string_view, const NativeArgs&) override {
    return nullptr;
  }

 private:
  std::string languageTag_;
};

class LanguageBinder : public NativeBridgeBinder {
 public:
  explicit LanguageBinder(std::string languageTag) : languageTag_(std::move(languageTag)) {}
  std::unique_ptr<NativeBridge> Bind(std::string_view) override {
    return std::make_unique<LanguageBridge>(languageTag_);
  }

 private:
  std::string languageTag_;
};

// On the phone the device language comes from the bridge, and the texts'
// table follows it, also when a table was looked up before the start-up.
TEST_F(StartupTest, TheDeviceLanguageFromTheBridgePicksTheTexts) {
  struct Case {
    const char* tag;
    const char* language;
    const char* texts;
    const char* sizing;
  };
  const Case cases[] = {
      {"zh-CN", "ChineseSimplified", "StringTemplate_Chinese", "cn"},
      {"zh-Hant-TW", "ChineseTraditional", "StringTemplate_Chinese", "cn"},
      {"en-US", "English", "StringTemplate", "en"},
      {"", "English", "StringTemplate", "en"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tag);
    RegisterCoreComponents();  // the game's own application object
    {
      host::Engine run;
      NuboApplicationAndroidImp::SetNativeBridgeBinder(std::make_shared<LanguageBinder>(c.tag));
      // A lookup before the start-up reads the tables in the default language.
      ConfigManager::SetSystemLanguage(c.language == std::string("English") ? "Chinese"
                                                                            : "English");
      ASSERT_FALSE(DifferenceTemplate::Lis().empty());
      run.scenes().LoadAdditive(GameApplication::kLaunchScene);
      auto* app = dynamic_cast<NuboApplicationAndroidImp*>(GameApplication::Instance());
      ASSERT_NE(app, nullptr);
      EXPECT_TRUE(app->nativeBridgeBound());
      EXPECT_EQ(ConfigManager::SystemLanguage(), c.language);
      EXPECT_EQ(StringTemplate::Csv(), ConfigManager::GetConfigText(c.texts));
      EXPECT_EQ(GameManager::Instance().GetSystemLanguage(), c.sizing);
    }
  }
}

}  // namespace
