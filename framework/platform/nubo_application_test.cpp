// The platform facade's own behaviour, on the desktop implementation.
#include "framework/platform/nubo_application.h"

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <set>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "framework/archive.h"
#include "framework/platform/nubo_application_imp.h"
#include "framework/platform/online_time.h"
#include "framework/platform/platform_components.h"
#include "framework/platform/testing/platform_test_support.h"
#include "framework/sound/sound_2d.h"
#include "host/image/image.h"
#include "host/log.h"
#include "host/resources.h"
#include "host/scene.h"
#include "host/testing/test_support.h"
#include "host/ui/sprite.h"

namespace {

using platform_testing::FakeCrossPromotion;
using platform_testing::RecordingFacade;
using platform_testing::StartFacade;

// data_ is declared before engine_ because the engine's options take its path. Members are
// destroyed in reverse, so the engine is gone before the folder object.
class FacadeTest : public ::testing::Test {
 protected:
  host::testing::TempDir data_;
  host::Engine engine_{host::EngineOptions{data_.path()}};
};

// Follows one start-up from the object's name to its attached services, the event it reports and
// the route by which replies come back.
TEST_F(FacadeTest, StartUpNamesKeepsAndAttachesItsServices) {
  // Has to be in place before StartFacade, since start-up creates the client from this factory.
  platform_testing::UseCrossPromotion promotion(
      std::make_shared<platform_testing::ClientFactory<FakeCrossPromotion>>());
  auto* app = StartFacade();
  auto* object = app->gameObject();
  EXPECT_EQ(object->name(), "__nuboapplication__");
  EXPECT_EQ(NuboApplication::Instance(), app);
  EXPECT_EQ(object->scene(), engine_.scenes().keptScene());
  ASSERT_NE(app->crossPromotion(), nullptr);
  // The cast turns the component into its client interface, so both sides compare as the same
  // pointer type.
  EXPECT_EQ(app->crossPromotion(),
            dynamic_cast<CrossPromotionClient*>(object->GetComponent<FakeCrossPromotion>()));
  // Attached in this order: cross-promotion client, sound player, play time.
  std::vector<std::string> types;
  for (auto& c : object->components()) types.push_back(c->TypeName());
  // The facade leads the list and an AudioListener follows the sound player, so the three services
  // make five entries.
  EXPECT_EQ(types, (std::vector<std::string>{"RecordingFacade", "FakeCrossPromotion", "Sound2D",
                                             "AudioListener", "OnlineTime"}));
  EXPECT_EQ(Sound2D::state()._instance, object->GetComponent<Sound2D>());
  EXPECT_TRUE(app->CanAdsByRemote);
  EXPECT_TRUE(app->CanIapByRemote);

  // Start-up reports a single event, whose one parameter holds the system information as JSON
  // text.
  ASSERT_EQ(app->events.size(), 1u);
  EXPECT_EQ(app->events[0].first, "tolvan_system_info");
  ASSERT_EQ(app->events[0].second.size(), 1u);
  EXPECT_EQ(app->events[0].second[0].first, "content");
  // std::get throws if the parameter is not a string and parse throws on malformed text, so either
  // would fail the test.
  auto info = nlohmann::json::parse(std::get<std::string>(app->events[0].second[0].second));
  ASSERT_TRUE(info.is_object());
  for (auto& [name, value] : info.items()) EXPECT_TRUE(value.is_string()) << name;

  // Replies reach the object by its name.
  int shown = 0;
  app->onBannerWasShowed.Subscribe([&] { ++shown; });
  engine_.SendMessageTo("__nuboapplication__", "callback_bannerWasShowed");
  // The message is sent by object name; the step gives the engine its turn to deliver it before
  // the count is read.
  engine_.Step();
  EXPECT_EQ(shown, 1);
}

// The factory makes an OnlineTime, which is a component but no cross-promotion client. Start-up
// must log the error, leave the client null and still report its event.
TEST_F(FacadeTest, WithoutACrossPromotionClientStartUpGoesOn) {
  platform_testing::UseCrossPromotion promotion(
      std::make_shared<platform_testing::ClientFactory<OnlineTime>>());
  host::LogCapture log;
  auto* app = StartFacade();
  EXPECT_EQ(app->crossPromotion(), nullptr);
  EXPECT_TRUE(log.ContainsError("no cross-promotion client"));
  EXPECT_EQ(app->events.size(), 1u);
}

TEST_F(FacadeTest, SwitchesPersistInTheArchive) {
  auto* app = StartFacade();
  EXPECT_FALSE(app->AdsDisable());
  EXPECT_TRUE(app->IsTapticImpactOpened());
  // Both setters must reach the archive at once; the checks below read it without a step or an
  // explicit save.
  app->DisableAds();
  app->SetIsTapticImpactOpened(false);
  EXPECT_TRUE(Archive::GetBool("AdsDisable"));
  // The default passed is true, so a false can only be the stored value.
  EXPECT_FALSE(Archive::GetBool("IsTapticImpactOpened", true));

  // A new run reads them back.
  host::GameObject::DestroyImmediate(app->gameObject());
  auto* again = StartFacade();
  EXPECT_TRUE(again->AdsDisable());
  EXPECT_FALSE(again->IsTapticImpactOpened());
}

TEST_F(FacadeTest, LoginWithCallbackAnswersOnceAndForgetsIt) {
  auto* app = StartFacade();
  std::vector<std::pair<bool, std::string>> answers;
  app->Login([&](bool ok, const std::string& message) { answers.emplace_back(ok, message); });
  engine_.Step();  // the reply of the native side
  EXPECT_EQ(answers, (std::vector<std::pair<bool, std::string>>{{true, "test=> login succeed!"}}));
  // A repeated and a late reply, called directly. Neither may reach the callback, which was given
  // up after its first answer.
  app->callback_loginSucceed("again");
  app->callback_loginFailed("late");
  EXPECT_EQ(answers.size(), 1u);
}

// Unsupported services must still answer in a defined way: a log line, a default value, or a
// callback that reports failure.
TEST_F(FacadeTest, BaseOperationsOfUnsupportedServices) {
  auto* app = StartFacade();
  host::LogCapture log;
  app->CallAndroid("JumpLeisureSubject");
  // The typed form returns the empty value of whatever type is asked for: 0 for int, "" for a
  // string.
  EXPECT_EQ(app->CallAndroid<int>("Count"), 0);
  EXPECT_EQ(app->CallAndroid<std::string>("Name"), "");
  app->InstallApk("/tmp/x.apk");
  EXPECT_TRUE(log.Contains("CallAndroid only works on Android !"));
  EXPECT_TRUE(log.Contains("CallAndroid<T> only works on Android !"));
  EXPECT_TRUE(log.Contains("InstallApk only works on Android !"));

  // Starts as true, so the expected false proves that the callback ran.
  std::pair<bool, std::string> withdraw{true, ""};
  app->Withdraw(NuboApplication::WithdrawWay::weixin, 100,
                [&](bool ok, const std::string& message) {
                  withdraw = {ok, message};
                });
  // Unlike the tracking request further down, this answer is checked only after an engine step.
  engine_.Step();
  EXPECT_EQ(withdraw, (std::pair<bool, std::string>{false, "Platform not supported !"}));
  // A null callback must be accepted.
  app->Withdraw(NuboApplication::WithdrawWay::zhifubao, 1, nullptr);

  int att = 0;
  app->RequestAppTrackingTransparencyAuthorization([&] { ++att; });
  // The null form must pass without a crash and leaves the count at 1.
  app->RequestAppTrackingTransparencyAuthorization(nullptr);
  EXPECT_EQ(att, 1);
  EXPECT_FALSE(app->leaderboardSupported());
  EXPECT_FALSE(app->ShowLeaderboard());
  app->ReportScoreToLeaderboard(10, "board");

  app->SetFrameRate(30);
  EXPECT_EQ(engine_.targetFrameRate(), 30);
  // The expected names tie this test to a Linux host.
  EXPECT_EQ(app->platform(), "linux");
  EXPECT_EQ(app->hostPlatform(), "linux");
}

TEST_F(FacadeTest, TextFilesStayInsideTheDataFolder) {
  auto* app = StartFacade();
  // A missing file is nullopt, which keeps it apart from an existing empty one.
  EXPECT_EQ(app->ReadAllText("notes.txt"), std::nullopt);
  app->WriteAllText("notes.txt", "first");
  app->WriteAllText("notes.txt", "second");
  EXPECT_EQ(app->ReadAllText("notes.txt"), "second");
  // The folder "sub" does not exist yet, so writing has to create it.
  app->WriteAllText("sub/deeper.txt", "x");
  EXPECT_EQ(app->ReadAllText("sub/deeper.txt"), "x");

  host::LogCapture log;
  // Four kinds of refused name: one that climbs out, an absolute path, one that enters "sub" and
  // then climbs two levels, which comes to "../escape.txt", and an empty one.
  for (const char* name : {"../escape.txt", "/etc/passwd", "sub/../../escape.txt", ""}) {
    app->WriteAllText(name, "no");
    EXPECT_EQ(app->ReadAllText(name), std::nullopt) << name;
  }
  EXPECT_TRUE(log.ContainsError("refused file name"));
  // Both climbing names would land beside the data folder, so that is where a leaked file would
  // show.
  EXPECT_FALSE(std::filesystem::exists(data_.path().parent_path() / "escape.txt"));
}

// Uses a plain TEST with an engine built without options, because the fixture's engine always has
// a data folder.
TEST(FacadeFiles, WithoutADataFolderNothingIsWritten) {
  host::Engine engine;
  auto* app = StartFacade();
  host::LogCapture log;
  app->WriteAllText("notes.txt", "x");
  EXPECT_EQ(app->ReadAllText("notes.txt"), std::nullopt);
  EXPECT_TRUE(log.ContainsError("no persistent data folder"));
}

// A desktop facade whose platform writes the app icon when asked.
class IconFacade : public RecordingFacade {
 public:
  HOST_COMPONENT(IconFacade)
  void SaveAppIcon2Png(const std::string& filepath) override {
    // Counted before the write check, so requests that produce no file are counted too.
    ++asked;
    if (!write) return;
    // Two pixels in one row, four bytes each as RGBA: opaque red, then opaque blue.
    auto png = host::image::EncodePng({2, 1, {255, 0, 0, 255, 0, 0, 255, 255}});
    std::ofstream(filepath, std::ios::binary)
        .write(reinterpret_cast<const char*>(png->data()),
               static_cast<std::streamsize>(png->size()));
  }
  int asked = 0;
  // Off at first, which imitates a platform that does not deliver the icon.
  bool write = false;
};

TEST_F(FacadeTest, TheAppIconIsAskedForUntilThePlatformWritesIt) {
  auto* app = StartFacade<IconFacade>();
  EXPECT_EQ(app->appIcon(), nullptr);
  EXPECT_EQ(app->appIcon(), nullptr);
  // A failed attempt is not remembered: each of the two calls asked the platform again.
  EXPECT_EQ(app->asked, 2);
  app->write = true;
  auto icon = app->appIcon();
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->width(), 2);
  // Pixel (1, 0) is the blue one; its byte 255 reads as 1.0.
  EXPECT_EQ(icon->GetPixel(1, 0).b, 1.0f);
  // Once loaded, the same texture is handed out again, so the count below stays at 3: two failures
  // and one success.
  EXPECT_EQ(app->appIcon(), icon);
  EXPECT_EQ(app->asked, 3);
  EXPECT_TRUE(std::filesystem::exists(data_.path() / "appicon.png"));
}

TEST_F(FacadeTest, SharingAnImageWritesItAsPngFirst) {
  auto* app = StartFacade();
  // One pixel wide and two high. The second alpha is 128, so the comparison below also notices
  // alpha being lost or multiplied into the colours.
  auto image = std::make_shared<host::ui::Texture>(
      1, 2, std::vector<std::uint8_t>{10, 20, 30, 255, 40, 50, 60, 128});
  host::LogCapture log;
  app->Share("look", image);
  auto file = data_.path() / "temp_share_image.png";
  // The texture overload must end in the text-and-path one, whose log line names the written file.
  EXPECT_TRUE(log.Contains("look -  " + file.string()));
  auto decoded = host::image::DecodeFile(file);
  ASSERT_TRUE(decoded);
  // PNG is lossless, so the decoded bytes must equal the original pixels exactly.
  EXPECT_EQ(decoded->rgba, image->pixels());
  app->Share(std::shared_ptr<host::ui::Texture>());  // nothing to share
}

// The seven notices in local time; the tests run in UTC.
class NotificationTest : public FacadeTest {
 protected:
  // Notice times are computed from local time. tzset makes the C library read the changed TZ;
  // without it the machine's own zone could shift the expected delays.
  NotificationTest() {
    setenv("TZ", "UTC", 1);
    tzset();
  }
  // Unix seconds of 2024-03-10 (a Sunday) at hh:mm, UTC.
  static std::int64_t At(int hour, int minute) { return 1710028800 + hour * 3600 + minute * 60; }
};

TEST_F(NotificationTest, ScheduleBeforeSixStartsTonight) {
  auto* app = StartFacade();
  // At 05:30 midnight is 18.5 hours away. Noon tomorrow is therefore 30.5 hours off, written below
  // as 24 + 6.5, and 18:00 the day after is 60.5, written as 48 + 12.5.
  engine_.clock().SetFixed(At(5, 30));
  app->AddCommonLocalNotifications("m", "a", "b");
  const float h = 3600;
  std::vector<std::pair<std::string, float>> expected = {
      {"m", 16.5f * h},  // 22:00 today
      {"a", 24 * h + 6.5f * h},  {"a", 72 * h + 6.5f * h},  {"a", 120 * h + 6.5f * h},  // 12:00
      {"b", 48 * h + 12.5f * h}, {"b", 96 * h + 12.5f * h}, {"b", 144 * h + 12.5f * h}};
  // Compares order as well as delay: the single "m" first, then the three "a", then the three "b",
  // not sorted by time. The delays are whole seconds small enough for a float to hold exactly.
  EXPECT_EQ(app->notices, expected);
}

TEST_F(NotificationTest, ScheduleAfterElevenStartsTomorrowNight) {
  auto* app = StartFacade();
  // 50 minutes, or 3000 seconds, before midnight; the expected delays count from that midnight.
  engine_.clock().SetFixed(At(23, 10));
  app->AddCommonLocalNotifications("m", "a", "b");
  ASSERT_EQ(app->notices.size(), 7u);
  const float h = 3600, toMidnight = 50 * 60;
  // 3000 + 79200 gives 82200 seconds. Indices 1 to 3 hold the "a" notices and 4 to 6 the "b"
  // notices.
  EXPECT_EQ(app->notices[0].second, toMidnight + 22 * h);               // 22:00 the next day
  EXPECT_EQ(app->notices[1].second, toMidnight + 24 * h + 12 * h);      // day +2, 12:00
  EXPECT_EQ(app->notices[3].second, toMidnight + 5 * 24 * h + 12 * h);  // day +6
  EXPECT_EQ(app->notices[4].second, toMidnight + 2 * 24 * h + 18 * h);  // day +3, 18:00
  EXPECT_EQ(app->notices[6].second, toMidnight + 6 * 24 * h + 18 * h);  // day +7
}

TEST_F(NotificationTest, DaytimeWaitsOneDayAndTextsArePickedPerNotice) {
  auto* app = StartFacade();
  // Noon is neither before six nor after eleven at night, so the first notice comes exactly 24
  // hours later.
  engine_.clock().SetFixed(At(12, 0));
  app->AddCommonLocalNotifications("m1|||m2", "a1|||a2|||a3", "b");
  ASSERT_EQ(app->notices.size(), 7u);
  EXPECT_EQ(app->notices[0].second, 86400.0f);
  // "|||" separates the alternatives. With even draws the chance that 200 tries miss a given one
  // of three is (2/3)^200, which is practically zero.
  std::set<std::string> texts;
  for (int i = 0; i < 200; ++i) texts.insert(app->getRandomString("x|||y|||z"));
  EXPECT_EQ(texts, (std::set<std::string>{"x", "y", "z"}));
  // Text without a separator is its own single choice, and empty text comes back empty.
  EXPECT_EQ(app->getRandomString("only"), "only");
  EXPECT_EQ(app->getRandomString(""), "");
}

TEST(FacadeNames, ComponentTypesAreRegisteredByName) {
  // Called twice on purpose: a repeated registration must do no harm.
  RegisterPlatformComponents();
  RegisterPlatformComponents();
  for (const char* type :
       {"NuboApplicationAndroidImp", "NuboApplicationImp", "OnlineTime", "WaittingDialog"}) {
    auto component = host::ComponentRegistry::Create(type);
    ASSERT_NE(component, nullptr) << type;
    // The name used to create a component must match the one it reports.
    EXPECT_STREQ(component->TypeName(), type);
  }
}

TEST(FacadeNames, ChannelNames) {
  using C = NuboApplication::Channel;
  EXPECT_EQ(NuboApplication::ParseChannel("android_vivo", false), C::android_vivo);
  // The second argument tells whether letter case is ignored: the same text fails with false and
  // matches with true.
  EXPECT_EQ(NuboApplication::ParseChannel("ANDROID_VIVO", false), C::none);
  EXPECT_EQ(NuboApplication::ParseChannel("ANDROID_VIVO", true), C::android_vivo);
  EXPECT_EQ(NuboApplication::ParseChannel("", true), C::none);
  EXPECT_EQ(NuboApplication::ParseChannel("bogus", true), C::none);
  // Turns each value into its name and back. Two channels sharing a name, or a name the parser
  // does not know, would break the round trip. A channel numbered above 18 is not covered until
  // the bound grows.
  for (int value = 0; value <= 18; ++value) {
    auto channel = static_cast<C>(value);
    EXPECT_EQ(NuboApplication::ParseChannel(NuboApplication::ChannelName(channel), false), channel)
        << value;
  }
}

}  // namespace
