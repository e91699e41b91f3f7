#include "framework/platform/desktop_bridge.h"

#include <algorithm>
#include <cstdlib>

#include <gtest/gtest.h>

#include "framework/platform/nubo_application_imp.h"
#include "framework/platform/system_info.h"
#include "framework/platform/testing/platform_test_support.h"
#include "host/event_log.h"
#include "host/log.h"
#include "host/system_services.h"
#include "host/testing/test_support.h"

namespace {

using platform_testing::StartFacade;
using Channel = NuboApplication::Channel;
using Json = nlohmann::ordered_json;

// The build's facade with no native bridge bound: the desktop stand-in
// answers the phone implementation's calls.
class DesktopBridgeTest : public ::testing::Test {
 protected:
  DesktopBridgeTest() {
    NuboApplicationAndroidImp::SetNativeBridgeBinder(nullptr);
    // The purchase tests need gold1 in the table, because buying a product the table lacks is
    // refused without a callback.
    assets_.Write("Iap/default.json", R"({"gold1": {"price": "$1", "title": "Gold"}})");
  }
  NuboApplicationImp* Start() { return StartFacade<NuboApplicationImp>(); }
  // The journal's records from now on, as kind/name/params.
  void Record() {
    engine_.events().Listen([this](const host::HostEvent& e) {
      // Other event kinds are left out, since the tests compare the list or count its entries
      // exactly.
      if (e.kind == "native" || e.kind == "analytics")
        records_.push_back(e.kind + " " + e.name + " " + e.params.dump());
    });
  }

  host::testing::TempAssets assets_;
  // Before the engine: its shutdown still reports through the listener.
  std::vector<std::string> records_;
  host::Engine engine_;
};

TEST_F(DesktopBridgeTest, ChannelAndTagComeFromThePreferences) {
  DesktopBridge bridge("com.example");
  // std::get throws when the answer is not text, so each question also checks the kind of the
  // answer.
  auto ask = [&](const char* method) {
    return std::get<std::string>(bridge.CallStatic(method, {}, NativeKind::Text));
  };
  EXPECT_EQ(ask("GetChannel"), "ios_appstore");
  EXPECT_EQ(ask("GetTag"), "");
  engine_.prefs().SetString("channel", "Android_Vivo");
  engine_.prefs().SetString("app_tag", "cn_vivo");
  EXPECT_EQ(ask("GetChannel"), "Android_Vivo");  // read anew every time
  EXPECT_EQ(ask("GetTag"), "cn_vivo");
  EXPECT_EQ(ask("GetUDID"), DesktopDeviceId("com.example"));

  // The facade reads the channel as the phone's, letter case ignored.
  auto* app = Start();
  EXPECT_FALSE(app->nativeBridgeBound());
  EXPECT_EQ(app->channel(), Channel::android_vivo);
  EXPECT_EQ(app->appTag(), "cn_vivo");
  // The device identifier depends on the identifier it is keyed by: the bridge above used its
  // constructor argument, the facade uses its own identifier.
  EXPECT_EQ(app->udid(), DesktopDeviceId(app->identifier()));
  EXPECT_EQ(app->deviceInfo(), "{}");
  EXPECT_FALSE(app->debug());
}

// The desktop's language is the environment's locale, read on every ask.
TEST_F(DesktopBridgeTest, TheLanguageIsTheEnvironmentsLocale) {
  // With these variables left in place, the locale of the machine running the test would decide
  // the first answers.
  host::testing::ClearedEnvironment environment({"LC_ALL", "LC_MESSAGES", "LANG"});
  DesktopBridge bridge("com.example");
  auto* app = Start();
  auto ask = [&] {
    return std::get<std::string>(bridge.CallStatic("GetSystemLanguage", {}, NativeKind::Text));
  };
  // With no locale set the bridge answers empty text, and the facade falls back to English.
  EXPECT_EQ(ask(), "");
  EXPECT_EQ(app->systemLanguage(), "English");
  setenv("LANG", "zh_CN.UTF-8", 1);
  EXPECT_EQ(ask(), "zh_CN.UTF-8");
  EXPECT_EQ(app->systemLanguage(), "ChineseSimplified");
  // LANG still says zh_CN here, so the change to traditional Chinese shows that LC_ALL wins over
  // LANG.
  setenv("LC_ALL", "zh_TW.UTF-8", 1);
  EXPECT_EQ(app->systemLanguage(), "ChineseTraditional");
  setenv("LC_ALL", "de_\xe4", 1);  // not UTF-8: replaced, not passed on
  // The byte E4 opens a three-byte UTF-8 sequence whose other bytes are absent, so it becomes EF
  // BF BD, the encoding of U+FFFD.
  EXPECT_EQ(ask(), "de_\xEF\xBF\xBD");
  EXPECT_EQ(app->systemLanguage(), "English");
}

TEST_F(DesktopBridgeTest, AnUnknownCallIsLoggedAndAnswersTheEmptyValue) {
  DesktopBridge bridge("com.example");
  host::LogCapture log;
  // The kind asked for decides the empty value. Comparing whole NativeValue objects checks the
  // held type as well as the number, here a 32-bit zero.
  EXPECT_EQ(bridge.CallStatic("NoSuchMethod", {}, NativeKind::Int), NativeValue(std::int32_t{0}));
  EXPECT_TRUE(log.Contains("the desktop bridge has no method NoSuchMethod"));
  // An answer of another kind than asked is the asked kind's empty value.
  EXPECT_EQ(bridge.CallStatic("IsDebug", {}, NativeKind::Text), NativeValue(std::string()));
  // A key that was not set answers null rather than empty text, which lets the facade tell a
  // missing value from an empty one.
  EXPECT_EQ(bridge.CallStatic("GetKeyValueFromNativeCode", {"k"}, NativeKind::Text),
            NativeValue(nullptr));
  EXPECT_EQ(bridge.CallStaticObject("GetNothing", {}), nullptr);
}

TEST_F(DesktopBridgeTest, AdsAreShownAndClosedByReplies) {
  auto* app = Start();
  // The switch rules out interstitials and native cards before chance plays a part, so the checks
  // that follow do not depend on a draw.
  app->SetAdsDisable(true);
  int interstitials = 0;
  app->ShowInterstitialAd([&] { ++interstitials; });
  app->ShowInterstitialAdForTag("Level", [&] { ++interstitials; });
  // No frame has run yet: with no ad to show, the callback runs inside the call itself, so a
  // caller waiting for the ad to end still goes on.
  EXPECT_EQ(interstitials, 2);  // none is available with ads switched off
  EXPECT_FALSE(app->IsInterstitialAdAvailable());
  EXPECT_FALSE(app->IsNativeAdReady());

  // Rewarded ads ignore the switch; the reward arrives with the replies.
  std::vector<bool> rewards;
  // The four overloads, with and without a tag and with and without the extra number, have to end
  // in the same reward.
  const std::function<void()> shows[] = {
      [&] { app->ShowIncentivizedAd([&](bool ok) { rewards.push_back(ok); }); },
      [&] { app->ShowIncentivizedAd([&](bool ok) { rewards.push_back(ok); }, 5); },
      [&] { app->ShowIncentivizedAdForTag("Revive", [&](bool ok) { rewards.push_back(ok); }); },
      [&] {
        app->ShowIncentivizedAdForTag(
            "Revive", [&](bool ok) { rewards.push_back(ok); }, 1);
      },
  };
  for (const auto& show : shows) {
    show();
    // Stepping after each show delivers its reply before the next show begins, so two rewards are
    // not pending at once.
    engine_.Step();
  }
  EXPECT_EQ(rewards, std::vector<bool>(4, true));
  EXPECT_TRUE(app->HasGettedADRewards);

  // Availability is a coin flip while ads are on.
  app->SetAdsDisable(false);
  // Over 200 even draws the mean is 100 and the standard deviation about 7, so the limits 50 and
  // 150 lie some seven deviations out and chance alone practically does not break them.
  int available = 0, rewarded = 0;
  for (int i = 0; i < 200; ++i) {
    available += app->IsInterstitialAdAvailable();
    rewarded += app->IsIncentivizedAdAvailable();
  }
  EXPECT_GT(available, 50);
  EXPECT_LT(available, 150);
  EXPECT_GT(rewarded, 50);
  EXPECT_LT(rewarded, 150);

  // A shown interstitial completes when its closing reply arrives.
  interstitials = 0;
  int shown = 0;
  // The callback has to run once per show, so the two counts agree whatever was drawn. Twenty even
  // draws all say no about once in a million runs, which is why shown can be expected above zero.
  for (int i = 0; i < 20; ++i) {
    if (app->IsInterstitialAdAvailable()) {
      ++shown;
      app->ShowInterstitialAd([&] { ++interstitials; });
      engine_.Step();
    }
  }
  EXPECT_GT(shown, 0);
  EXPECT_EQ(interstitials, shown);
}

TEST_F(DesktopBridgeTest, TheRunCanFixWhetherAnAdIsReady) {
  auto* app = Start();
  struct Case {
    const char* word;
    DesktopAdAvailability availability;
    bool ready;
  };
  for (const Case& c : {Case{"available", DesktopAdAvailability::Available, true},
                        Case{"unavailable", DesktopAdAvailability::Unavailable, false}}) {
    auto parsed = DesktopAds::Parse(c.word);
    // This has to be an ASSERT: reading an empty optional on the next line would be undefined.
    ASSERT_TRUE(parsed) << c.word;
    ASSERT_EQ(*parsed, c.availability);
    DesktopAds::Set(engine_, *parsed);
    // Asking fifty times tells a fixed setting from a lucky draw, which would have to fall the
    // same way each time.
    for (int i = 0; i < 50; ++i) {
      ASSERT_EQ(app->IsIncentivizedAdAvailable(), c.ready) << c.word;
      ASSERT_EQ(app->IsInterstitialAdAvailable(), c.ready) << c.word;
      ASSERT_EQ(app->IsNativeAdReady(), c.ready) << c.word;
    }
  }
  // Back to the coin flip.
  DesktopAds::Set(engine_, *DesktopAds::Parse("random"));
  // The limits are those of the earlier draw test; they show that a fixed setting can be lifted
  // again within the same run.
  int rewarded = 0;
  for (int i = 0; i < 200; ++i) rewarded += app->IsIncentivizedAdAvailable();
  EXPECT_GT(rewarded, 50);
  EXPECT_LT(rewarded, 150);
  // A fixed answer does not switch ads on: the archive's switch still holds.
  DesktopAds::Set(engine_, DesktopAdAvailability::Available);
  app->SetAdsDisable(true);
  EXPECT_FALSE(app->IsInterstitialAdAvailable());
  // Parse takes three words; other text, the empty string included, gives nothing rather than a
  // default.
  EXPECT_FALSE(DesktopAds::Parse("yes"));
  EXPECT_FALSE(DesktopAds::Parse(""));
}

TEST_F(DesktopBridgeTest, NativeKeyValuesLiveForTheRun) {
  auto* app = Start();
  EXPECT_EQ(app->GetKeyValueFromNativeCode("k"), std::nullopt);
  app->SetKeyValue2NativeCode("k", "v1");
  // A second write under the same key replaces the first value.
  app->SetKeyValue2NativeCode("k", "v2");
  EXPECT_EQ(app->GetKeyValueFromNativeCode("k"), "v2");
  // The values belong to the bridge, not to the engine: the facade started next finds no value for
  // the key, although the engine is the same one.
  host::GameObject::DestroyImmediate(app->gameObject());
  auto* next = Start();
  EXPECT_EQ(next->GetKeyValueFromNativeCode("k"), std::nullopt);
}

TEST_F(DesktopBridgeTest, EveryOtherOperationIsLogged) {
  auto* app = Start();
  host::LogCapture log;
  app->ShowAdDebugger();
  app->ShowBanner(true);
  app->HideBanner();
  app->SetBannerVisible(false);
  app->SendEmail("Hi", "a@b.c", "body");
  app->QuitApp();
  app->RateByUrl();
  app->RateInGame();
  app->TapticImpact(NuboApplication::TapticImpactType::Heavy);
  app->Share("text", "/tmp/p.png");
  app->Share("/tmp/only.png");
  app->WriteText2Pasteboard("copied");
  app->InstallApk("/a.apk");
  // The one-argument Share takes a path and leaves the text empty, so its line begins with the
  // bare separator.
  for (const char* line :
       {"显示广告调试框!", "ShowBanner", "HideBanner", "SetBannerVisible =>False",
        "SendEmail: subject:Hi  recipients:a@b.c emailBody:body", "QuitApp", "RateByUrl",
        "未提供内评价", "TapticImpact => Heavy", "text -  /tmp/p.png", " -  /tmp/only.png",
        "WriteText2Pasteboard =>text:copied", "InstallApk only works on Android !"}) {
    EXPECT_TRUE(log.Contains(line)) << line;
  }
  // Copying is carried out on the desktop too, not just logged.
  EXPECT_EQ(host::SystemServices::ClipboardText(), "copied");
  // The run did not ask to end on QuitApp, so the call leaves the engine running.
  EXPECT_FALSE(engine_.quitRequested());
  EXPECT_FALSE(app->CanRateInGame());
  EXPECT_FALSE(app->leaderboardSupported());
  EXPECT_FALSE(app->ShowLeaderboard());

  // The player's switches hold before the native side is asked.
  log.Clear();
  app->SetIsTapticImpactOpened(false);
  app->TapticImpact(NuboApplication::TapticImpactType::Heavy);
  app->SetAdsDisable(true);
  app->ShowBanner(true, "Banner");
  // Both absence checks depend on the log having been cleared, because the calls further up logged
  // these same words.
  EXPECT_FALSE(log.Contains("TapticImpact"));
  EXPECT_FALSE(log.Contains("ShowBanner"));
}

// A window run ends on the player's quit, as the phone ends the app; the
// call is logged and journalled either way, and the engine saves at its
// shutdown as at any quit.
TEST_F(DesktopBridgeTest, QuitAppEndsTheRunOnlyWhenTheRunAsksForIt) {
  auto* app = Start();
  Record();
  host::LogCapture log;
  DesktopQuit::Set(engine_, false);
  app->QuitApp();
  EXPECT_FALSE(engine_.quitRequested());
  DesktopQuit::Set(engine_, true);
  app->QuitApp();
  EXPECT_TRUE(engine_.quitRequested());
  EXPECT_TRUE(log.Contains("QuitApp"));
  // Two records for two calls: the one made while the setting was off counts too. A call without
  // parameters dumps them as {}.
  EXPECT_EQ(std::count(records_.begin(), records_.end(), "native QuitApp {}"), 2);
}

TEST_F(DesktopBridgeTest, TheJournalRecordsNativeCallsAndAnalytics) {
  auto* app = Start();
  // Listening begins after the facade has started, so calls made during startup stay out of the
  // exact list below.
  Record();
  app->ShowBanner(false);
  app->TapticImpact(NuboApplication::TapticImpactType::Light);
  app->ShowIncentivizedAd([](bool) {});
  // A null callback is accepted, and the call is journalled all the same.
  app->IapBuy("gold1", nullptr);
  app->SetKeyValue2NativeCode("k", "v");
  // Each parameter keeps its type in the journal. The ratio 0.5 has an exact binary form, so the
  // float prints as 0.5 with no stray digits.
  app->AnalyticsCustom("zq_start_lev", AnalyticsParams{{"play_lev", std::int32_t{7}},
                                                       {"ABT", std::string("v1.0.0.1")},
                                                       {"vip", true},
                                                       {"ratio", 0.5f}});
  app->AnalyticsCustom("zq_plain");
  app->AnalyticsCustomSingleParam("zq_single", std::int64_t{3});
  app->CallAndroid("JumpLeisureSubject");
  // Order and content both count. The list also shows what the facade fills in: the tag "Banner",
  // the tag "Incentivized" for the untagged video, and the price 1.0 read from "$1". A single
  // parameter is stored under "value".
  EXPECT_EQ(records_,
            (std::vector<std::string>{
                R"(native ShowBanner {"isTop":false,"tag":"Banner"})",
                R"(native TapticImpact {"type":"Light"})",
                R"(native ShowIncentivizedAdForTag {"tag":"Incentivized"})",
                R"(native IapBuy {"productId":"gold1","title":"Gold","price":1.0})",
                R"(native SetKeyValue2NativeCode {"key":"k","value":"v"})",
                R"(analytics zq_start_lev {"play_lev":7,"ABT":"v1.0.0.1","vip":true,"ratio":0.5})",
                R"(analytics zq_plain {})",
                R"(analytics zq_single {"value":3})",
                R"(native CallAndroid {"method":"JumpLeisureSubject"})",
            }));
}

// Every flow of the phone chain runs on the desktop; replies come at the next frame.
TEST_F(DesktopBridgeTest, ThePhoneChainRunsOnTheDesktopWithoutABridge) {
  // The capture has to exist before Start, because the line about the missing bridge is logged
  // while the facade starts.
  host::LogCapture log;
  auto* app = Start();
  EXPECT_FALSE(app->nativeBridgeBound());
  EXPECT_TRUE(log.Contains("no native bridge: the desktop stand-in answers the platform"));

  std::vector<std::string> bought;
  app->IapBuy("gold1", [&](bool ok, const std::string& id, const std::string& order) {
    // std::to_string turns true into "1", so success, the product gold1 and an empty order join
    // into "1gold1".
    bought.push_back(std::to_string(ok) + id + order);
  });
  EXPECT_TRUE(bought.empty());
  engine_.Step();
  EXPECT_EQ(bought, std::vector<std::string>{"1gold1"});
  // 99 cannot be mistaken for a result: reading 0 afterwards proves that the callback ran and got
  // an empty list.
  std::size_t restored = 99;
  app->IapRestore([&](const auto& ids, const auto&) { restored = ids.size(); });
  engine_.Step();
  EXPECT_EQ(restored, 0u);
  int consumed = 0;
  // The outcome of consuming is random, so the test counts the callbacks and ignores the flag.
  app->IapConsume("o", [&](bool) { ++consumed; });
  engine_.Step();
  EXPECT_EQ(consumed, 1);

  std::pair<bool, std::string> login;
  app->Login([&](bool ok, const std::string& message) { login = {ok, message}; });
  engine_.Step();
  EXPECT_EQ(login, (std::pair<bool, std::string>{true, "test=> login succeed!"}));
  std::pair<bool, std::string> withdraw;
  app->Withdraw(NuboApplication::WithdrawWay::weixin, 5, [&](bool ok, const std::string& message) {
    withdraw = {ok, message};
  });
  engine_.Step();
  // Unlike the login, a withdrawal is answered with a failure and a message, so the caller is
  // still told.
  EXPECT_EQ(withdraw, (std::pair<bool, std::string>{false, "Platform not supported !"}));

  app->CallAndroid("JumpLeisureSubject");
  // A call that expects a value gets the type's empty value, here false.
  EXPECT_EQ(app->CallAndroid<bool>("IsReady"), false);
  EXPECT_TRUE(log.Contains("CallAndroid only works on Android !"));
  EXPECT_TRUE(log.Contains("CallAndroid<T> only works on Android !"));
}

}  // namespace
