// The phone implementation of the platform facade against a real JVM: every
// call crosses JNI into the stand-in bridge class, and every reply comes back
// through HostMessage.send as the native side would send it.
#include <functional>
#include <optional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/archive.h"
#include "framework/platform/jni_bridge.h"
#include "framework/platform/nubo_application_imp.h"
#include "framework/platform/testing/platform_test_support.h"
#include "framework/platform/waitting_dialog.h"
#include "host/audio/audio_system.h"
#include "host/engine.h"
#include "host/game_object.h"
#include "host/log.h"
#include "host/resources.h"
#include "host/testing/test_support.h"
#include "jvm_test_support.h"

namespace {

using ::testing::ElementsAre;
using Calls = std::vector<std::string>;
using jvm_testing::Answer;
using jvm_testing::ReplyOn;
using jvm_testing::TakeCalls;

// Runs the phone facade against a live JVM and checks both directions of the traffic. A test
// scripts the Java side with Answer, Fail or ReplyOn, starts the facade, calls its methods, and
// compares the text log of bridge calls with the expected list. Direct answers return within the
// call, while callback replies wait in a queue until Deliver steps the engine. Scripts stay in
// force until they are replaced or Reset, and TakeCalls empties the log it returns, so the order
// of these steps decides what a check sees.
class AndroidImpTest : public ::testing::Test {
 protected:
  // The facade looks for its binder and its product table while it starts, so both must be in
  // place before a test calls Start.
  AndroidImpTest() {
    // The JVM and its scripts are shared by the tests in the process, so answers left by an
    // earlier test have to go first.
    jvm_testing::Reset();
    NuboApplicationAndroidImp::SetNativeBridgeBinder(JniBridge::Binder(jvm_testing::VM()));
    // The two products differ on purpose: gold1 has all fields, while gold2 has no title and no
    // consumable flag, which the purchase test sees cross as "" and false. The price is text with
    // a currency sign, from which "¥6" becomes 6.0.
    assets_.Write("Iap/default.json",
                  R"({"gold1": {"price": "¥6", "title": "Gold", "consumable": "true"},
                      "gold2": {"price": "¥12"}})");
    // IapBuy puts up the waiting dialog, and the purchase test checks for its instance, so the
    // prefab has to exist.
    assets_.Write("Prefabs/WaittingDialog.prefab", R"({"name": "WaittingDialog"})");
  }
  // The binder is static and would outlive the fixture, leaving later tests bound to the JVM.
  ~AndroidImpTest() override { NuboApplicationAndroidImp::SetNativeBridgeBinder(nullptr); }

  // Starts the facade and forgets the start-up's calls.
  NuboApplicationImp* Start(const std::string& configServiceUrl = platform_testing::kNowhere) {
    app_ = platform_testing::StartFacade<NuboApplicationImp>(configServiceUrl);
    // Taking the log here lets a test compare later calls exactly, without start-up entries in
    // front. Tests about start-up itself read start_ instead.
    start_ = TakeCalls();
    return app_;
  }
  // Delivers the replies sent so far.
  void Deliver() { engine_.Step(); }

  // Members are destroyed in reverse order, so the engine goes before the asset folder it may
  // still be reading from.
  host::testing::TempAssets assets_;
  host::Engine engine_;
  // Not owned here. A test that destroys the game object must call Start again before using this
  // pointer.
  NuboApplicationImp* app_ = nullptr;
  Calls start_;
};

// Both answers are scripted before Start, because the facade asks for them while it starts.
TEST_F(AndroidImpTest, StartUpBindsTheBridgeThenSendsProductsAndSystemInfo) {
  Answer("GetTag", "en_gp");
  Answer("GetSystemLanguage", "zh-Hant-TW");
  Start();
  EXPECT_TRUE(app_->nativeBridgeBound());
  // front() and back() below are undefined on an empty vector, so a failed start must end the test
  // here.
  ASSERT_GE(start_.size(), 3u);
  // The activity is fetched before other bridge calls; the system information goes last, as a
  // single key and its JSON joined by "#%#".
  EXPECT_EQ(start_.front(), "GetAppActivity()");
  EXPECT_THAT(start_, ::testing::Contains("SyncNetIapProducts(\"gold1#%#gold2#%#\")"));
  EXPECT_THAT(start_.back(),
              ::testing::StartsWith("AnalyticsCustom(\"tolvan_system_info\", \"content#%#{"));
  // The device information names the language the bridge answered.
  EXPECT_THAT(start_.back(), ::testing::HasSubstr("ChineseTraditional"));
  EXPECT_THAT(start_, ::testing::Contains("GetSystemLanguage()"));
  // The tag is asked for the remote request and the product table.
  EXPECT_THAT(start_, ::testing::Contains("GetTag()"));
}

// The second, empty asset folder takes the place of the fixture's for the length of this test, so
// start-up finds no product table. It must be created before Start. With no identifiers to send,
// the sync call is left out rather than sent with empty text.
TEST_F(AndroidImpTest, AnEmptyProductTableSyncsNothing) {
  host::testing::TempAssets empty;
  Start();
  EXPECT_THAT(start_, ::testing::Not(::testing::Contains(::testing::StartsWith("SyncNet"))));
}

// One facade operation and the exact bridge calls it must cause, in order. An empty list means
// that nothing may cross.
struct CallCase {
  const char* name;
  std::function<void(NuboApplicationImp&)> run;
  Calls expected;
};

// The cases share one facade and run in table order, so state set by one case is still there for
// the next.
TEST_F(AndroidImpTest, EveryOperationReachesTheBridgeWithItsArguments) {
  Start();
  using T = NuboApplication::TapticImpactType;
  // The expected text also fixes how arguments are converted: left-out tags become defaults such
  // as "Banner", a left-out share text becomes null, and 1 << 40 arrives as 1099511627776, so
  // scores cross as 64 bits. Some operations make two calls: ShowLeaderboard shows first and then
  // asks for support to form its result.
  const CallCase cases[] = {
      {"ShowAdDebugger", [](auto& a) { a.ShowAdDebugger(); }, {"ShowAdDebugger()"}},
      {"ShowBanner", [](auto& a) { a.ShowBanner(true); }, {"ShowBanner(true, \"Banner\")"}},
      {"ShowBanner tag",
       [](auto& a) { a.ShowBanner(false, "Top"); },
       {"ShowBanner(false, \"Top\")"}},
      {"HideBanner", [](auto& a) { a.HideBanner(); }, {"HideBanner()"}},
      {"SetBannerVisible", [](auto& a) { a.SetBannerVisible(true); }, {"SetBannerVisible(true)"}},
      {"IsInterstitialAdAvailable",
       [](auto& a) { EXPECT_TRUE(a.IsInterstitialAdAvailable()); },
       {"IsInterstitialAdAvailableForTag(\"Interstitial\")"}},
      {"IsIncentivizedAdAvailable",
       [](auto& a) { EXPECT_TRUE(a.IsIncentivizedAdAvailable()); },
       {"IsIncentivizedAdAvailableForTag(\"Incentivized\")"}},
      {"IsNativeAdReady", [](auto& a) { EXPECT_TRUE(a.IsNativeAdReady()); }, {"IsNativeAdReady()"}},
      {"ShowNativeAd", [](auto& a) { a.ShowNativeAd(); }, {"ShowNativeAd(\"NativeAd\", 0)"}},
      {"ShowNativeAd y", [](auto& a) { a.ShowNativeAd(30); }, {"ShowNativeAd(\"NativeAd\", 30)"}},
      {"ShowNativeAd tag",
       [](auto& a) { a.ShowNativeAd("Card", -5); },
       {"ShowNativeAd(\"Card\", -5)"}},
      {"HideNativeAd", [](auto& a) { a.HideNativeAd(); }, {"HideNativeAd()"}},
      {"SendEmail",
       [](auto& a) { a.SendEmail("s", "r", "b"); },
       {"SendEmail(\"s\", \"r\", \"b\")"}},
      {"SetKeyValue2NativeCode",
       [](auto& a) { a.SetKeyValue2NativeCode("k", "v"); },
       {"SetKeyValue2NativeCode(\"k\", \"v\")"}},
      {"GetKeyValueFromNativeCode",
       [](auto& a) { EXPECT_EQ(a.GetKeyValueFromNativeCode("k"), std::nullopt); },
       {"GetKeyValueFromNativeCode(\"k\")"}},
      {"QuitApp", [](auto& a) { a.QuitApp(); }, {"QuitApp()"}},
      {"RateByUrl", [](auto& a) { a.RateByUrl(); }, {"RateByUrl()"}},
      {"Light", [](auto& a) { a.TapticImpact(T::Light); }, {"TapticImpactLight()"}},
      {"Medium", [](auto& a) { a.TapticImpact(T::Medium); }, {"TapticImpactMedium()"}},
      {"Heavy", [](auto& a) { a.TapticImpact(T::Heavy); }, {"TapticImpactHeavy()"}},
      {"None", [](auto& a) { a.TapticImpact(T::None); }, {}},
      {"Share", [](auto& a) { a.Share("t", "/p.png"); }, {"Share(\"t\", \"/p.png\")"}},
      {"Share path", [](auto& a) { a.Share("/p.png"); }, {"Share(null, \"/p.png\")"}},
      {"Analytics map",
       [](auto& a) {
         // Parameters are flattened to key#%#value pairs in the order given: "time" stays ahead of
         // "AppTag", although sorting by byte value would swap them. The float 30.0 is written as
         // "30". The next cases keep an empty map ("") apart from no map at all (null).
         a.AnalyticsCustom("e",
                           AnalyticsParams{{"time", 30.0f}, {"AppTag", std::string("cn_vivo")}});
       },
       {"AnalyticsCustom(\"e\", \"time#%#30#%#AppTag#%#cn_vivo\")"}},
      {"Analytics empty map",
       [](auto& a) { a.AnalyticsCustom("e", AnalyticsParams{}); },
       {"AnalyticsCustom(\"e\", \"\")"}},
      {"Analytics no map",
       [](auto& a) { a.AnalyticsCustom("e"); },
       {"AnalyticsCustom(\"e\", null)"}},
      {"Analytics pair",
       [](auto& a) { a.AnalyticsCustom("e", "content", std::string("{}")); },
       {"AnalyticsCustom(\"e\", \"content#%#{}\")"}},
      {"Analytics single",
       [](auto& a) { a.AnalyticsCustomSingleParam("e", std::int32_t{5}); },
       {"AnalyticsCustomSingleParam(\"e\", \"5\")"}},
      {"Analytics token",
       [](auto& a) { a.AnalyticsCustomWithEventToken("e", "tok"); },
       {"AnalyticsCustom(\"e\", null)", "AnalyticsCustomWithEventToken(\"e\", \"tok\")"}},
      {"appTag", [](auto& a) { EXPECT_EQ(a.appTag(), ""); }, {"GetTag()"}},
      {"udid", [](auto& a) { EXPECT_EQ(a.udid(), "device-7"); }, {"GetUDID()"}},
      {"deviceInfo",
       [](auto& a) { EXPECT_EQ(a.deviceInfo(), "{\"m\":1}"); },
       {"GetDeviceInformation()"}},
      {"debug", [](auto& a) { EXPECT_TRUE(a.debug()); }, {"IsDebug()"}},
      {"leaderboardSupported",
       [](auto& a) { EXPECT_TRUE(a.leaderboardSupported()); },
       {"IsLeaderboardSupported()"}},
      {"ReportScore",
       [](auto& a) { a.ReportScoreToLeaderboard(std::int64_t{1} << 40, "b"); },
       {"ReportScoreToLeaderboard(1099511627776, \"b\")"}},
      {"ShowLeaderboard",
       [](auto& a) { EXPECT_TRUE(a.ShowLeaderboard()); },
       {"ShowLeaderboard()", "IsLeaderboardSupported()"}},
      {"Pasteboard", [](auto& a) { a.WriteText2Pasteboard("x"); }, {"WritePasteboard(\"x\")"}},
      {"SaveAppIcon2Png",
       [](auto& a) { a.SaveAppIcon2Png("/i.png"); },
       {"SaveAppIcon2Png(\"/i.png\")"}},
      {"InstallApk", [](auto& a) { a.InstallApk("/a.apk"); }, {"InstallApk(\"/a.apk\")"}},
      {"Withdraw",
       [](auto& a) { a.Withdraw(NuboApplication::WithdrawWay::weixin, 5, nullptr); },
       {"Withdraw(20000, 5)"}},
      {"Login", [](auto& a) { a.Login(); }, {"Login()"}},
      {"ManuallyInitializeAds",
       [](auto& a) { a.ManuallyInitializeAds(NuboApplication::AdsType::NetworkB); },
       {}},
      {"Notifications",
       [](auto& a) {
         // Local notifications cause no bridge traffic on this implementation.
         a.RegisterLocalNotification();
         a.AddLocalNotification("x", 5);
         a.ClearAllLocalNotifications();
       },
       {}},
      {"Answers without a call",
       [](auto& a) {
         // These answers are fixed and do not follow the banner calls: SetBannerVisible(true) ran
         // earlier on this same object, and the visibility is still reported as false.
         EXPECT_FALSE(a.IsBannerVisible());
         EXPECT_EQ(a.GetBannerHeight(), 0);
         EXPECT_FALSE(a.CanRateInGame());
         a.RateInGame();
       },
       {}},
  };
  // The boolean methods are scripted with the text "true" so that the cases can tell a real answer
  // from the false given on failure. GetTag gets no answer, which is why the appTag case expects
  // "".
  for (const char* method : {"IsInterstitialAdAvailableForTag", "IsIncentivizedAdAvailableForTag",
                             "IsNativeAdReady", "IsDebug", "IsLeaderboardSupported"}) {
    Answer(method, "true");
  }
  Answer("GetUDID", "device-7");
  Answer("GetDeviceInformation", "{\"m\":1}");
  for (const auto& c : cases) {
    c.run(*app_);
    // Emptying the log after each case keeps a stray call from being blamed on the case that
    // follows.
    EXPECT_EQ(TakeCalls(), c.expected) << c.name;
  }
}

// Two switches are checked apart: the one set by SetAdsDisable and the remote one. They differ in
// how they treat the availability of rewarded ads.
TEST_F(AndroidImpTest, AdsSwitchesGuardAllButRewardedAds) {
  Start();
  Answer("IsInterstitialAdAvailableForTag", "true");
  Answer("IsIncentivizedAdAvailableForTag", "true");
  Answer("IsNativeAdReady", "true");
  app_->SetAdsDisable(true);
  int completed = 0;
  // A blocked interstitial still runs its callback at once, so a game waiting for the ad to end
  // can go on. The next call checks that leaving out the callback is allowed too.
  app_->ShowInterstitialAd([&] { ++completed; });
  app_->ShowInterstitialAd();
  app_->ShowBanner(true);
  EXPECT_FALSE(app_->IsInterstitialAdAvailableForTag("Level"));
  EXPECT_FALSE(app_->IsNativeAdReady());
  EXPECT_TRUE(app_->IsIncentivizedAdAvailable());
  app_->HideBanner();
  app_->ShowIncentivizedAd([](bool) {});
  EXPECT_EQ(completed, 1);
  // The refused calls leave no trace, so the switch is tested before the bridge is asked. Hiding a
  // banner still goes through, and ShowIncentivizedAd shows without asking for availability first.
  EXPECT_EQ(TakeCalls(), (Calls{"IsIncentivizedAdAvailableForTag(\"Incentivized\")", "HideBanner()",
                                "ShowIncentivizedAdForTag(\"Incentivized\")"}));

  // The local switch is lifted first, so the results below depend on the remote one alone. It
  // makes even rewarded ads report unavailable without a bridge call, yet a direct request to show
  // one still crosses.
  app_->SetAdsDisable(false);
  app_->CanAdsByRemote = false;
  EXPECT_FALSE(app_->IsIncentivizedAdAvailable());
  EXPECT_FALSE(app_->IsInterstitialAdAvailable());
  app_->ShowIncentivizedAd([](bool) {});
  EXPECT_EQ(TakeCalls(), (Calls{"ShowIncentivizedAdForTag(\"Incentivized\")"}));
}

// Here the remote switch is turned off by a real HTTP reply instead of by setting the field.
TEST_F(AndroidImpTest, RemoteAdsSwitchOffMakesEveryAdUnavailable) {
  platform_testing::LoopbackServer service;
  // The handler matches every path, so the test does not depend on how the facade builds its
  // request.
  service.server().Get(R"(/.*)", [](const httplib::Request&, httplib::Response& response) {
    response.set_content(R"({"ads": false})", "application/json");
  });
  ASSERT_TRUE(service.Start());
  Start(service.Url());
  int completed = 0;
  // Subscribing after Start is early enough, because the completion is raised while the engine is
  // stepped.
  app_->onGetRemoteParamsCompleted.Subscribe([&] { ++completed; });
  // The reply comes over a real socket, so the number of frames it takes is unknown and a single
  // Deliver would not do.
  ASSERT_TRUE(platform_testing::StepUntil(engine_, [&] { return completed > 0; }));
  // Calls made while waiting are dropped, so the empty log below speaks for the availability
  // checks alone.
  TakeCalls();
  Answer("IsInterstitialAdAvailableForTag", "true");
  Answer("IsIncentivizedAdAvailableForTag", "true");
  Answer("IsNativeAdReady", "true");
  EXPECT_FALSE(app_->IsInterstitialAdAvailable());
  EXPECT_FALSE(app_->IsIncentivizedAdAvailable());
  EXPECT_FALSE(app_->IsNativeAdReady());
  // Java was ready to answer "true" to all three questions; the empty log shows that it was not
  // asked.
  EXPECT_TRUE(TakeCalls().empty());
  // The reply mentions only ads, and a setting it leaves out keeps its value.
  EXPECT_TRUE(app_->CanIapByRemote);
}

// The callback belongs to the closing of the ad, not to the showing, and one callback at most is
// pending.
TEST_F(AndroidImpTest, InterstitialCompletesWhenTheAdCloses) {
  Start();
  Answer("IsInterstitialAdAvailableForTag", "true");
  std::vector<std::string> done;
  app_->ShowInterstitialAd([&] { done.push_back("first"); });
  app_->ShowInterstitialAdForTag("Level", [&] { done.push_back("second"); });  // replaces it
  EXPECT_EQ(TakeCalls(), (Calls{"IsInterstitialAdAvailableForTag(\"Interstitial\")",
                                "ShowInterstitialAdForTag(\"Interstitial\")",
                                "IsInterstitialAdAvailableForTag(\"Level\")",
                                "ShowInterstitialAdForTag(\"Level\")"}));
  EXPECT_TRUE(done.empty());
  // One subscriber for two requests: the second show took the first one's handler away, so "first"
  // is dropped and will not run later.
  EXPECT_EQ(app_->onDidHideAd.size(), 1u);
  // The close is reported twice to check that the handler removes itself after the first. Were it
  // to stay, "second" would be recorded twice.
  jvm_testing::Reply("callback_didHideAdWithTag", std::nullopt);
  jvm_testing::Reply("callback_didHideAdWithTag", std::nullopt);
  Deliver();
  EXPECT_EQ(done, (std::vector<std::string>{"second"}));

  // Not available: at once, and nothing is shown.
  Answer("IsInterstitialAdAvailableForTag", "false");
  app_->ShowInterstitialAd([&] { done.push_back("none"); });
  EXPECT_EQ(done.back(), "none");
  EXPECT_EQ(TakeCalls(), (Calls{"IsInterstitialAdAvailableForTag(\"Interstitial\")"}));
}

// The reward and the close may arrive in either order. After the close the facade waits up to
// maxWait seconds for a missing reward, then reports false. With maxWait 2 and the reward one
// second late, the callback gets true at 1 s; with no reward it gets false at 2 s; with maxWait 0
// it gets false at once.
TEST_F(AndroidImpTest, RewardedAdReportsOnceAfterItCloses) {
  struct Case {
    const char* name;
    std::vector<const char*> replies;  // sent when the ad is asked for
    std::vector<const char*> later;    // sent one second later
    float maxWait;
    float closedAfter;  // seconds after the show at which the callback runs
    bool reward;
  };
  const Case cases[] = {
      {"reward before close",
       {"callback_didShowAdWithTag", "callback_didCompleteAdWithTag", "callback_didHideAdWithTag"},
       {},
       2,
       0,
       true},
      {"reward after close",
       {"callback_didShowAdWithTag", "callback_didHideAdWithTag"},
       {"callback_didCompleteAdWithTag"},
       2,
       1,
       true},
      {"no reward at all",
       {"callback_didShowAdWithTag", "callback_didHideAdWithTag"},
       {},
       2,
       2,
       false},
      {"reward failed",
       {"callback_didShowAdWithTag", "callback_didFailToCompleteAdWithTag",
        "callback_didHideAdWithTag"},
       {},
       2,
       0,
       false},
      {"no waiting",
       {"callback_didShowAdWithTag", "callback_didHideAdWithTag"},
       {"callback_didCompleteAdWithTag"},
       0,
       0,
       false},
  };
  for (const auto& c : cases) {
    // ReplyOn adds to what is already scripted, so without a reset the replies of the previous
    // case would be sent again.
    jvm_testing::Reset();
    Start();
    // The replies are sent in list order from inside the show call, and stay queued until the
    // Deliver below.
    for (const char* reply : c.replies) ReplyOn("ShowIncentivizedAdForTag", reply, "");
    std::vector<bool> results;
    std::vector<float> volumes;
    // The volume is read inside the events, so the sound must already be off when the show event
    // reaches this subscriber and back on when the hide event does.
    app_->onDidShowAd.Subscribe([&] { volumes.push_back(host::audio::MasterVolume()); });
    app_->onDidHideAd.Subscribe([&] { volumes.push_back(host::audio::MasterVolume()); });
    float start = engine_.time();
    // A time that cannot occur, so a callback that did not run fails the timing check as well.
    float at = -1;
    app_->ShowIncentivizedAd(
        [&](bool ok) {
          results.push_back(ok);
          at = engine_.time() - start;
        },
        c.maxWait);
    Deliver();
    engine_.RunFor(1);
    for (const char* reply : c.later) jvm_testing::Reply(reply, "");
    // Runs well past the longest wait of 2 s, so that a second report, from the timeout or from a
    // late reward, would show up in results.
    engine_.RunFor(2.5f);
    EXPECT_EQ(results, std::vector<bool>{c.reward}) << c.name;
    // Time moves in whole frames, so the callback can be off by a little from the nominal second.
    EXPECT_NEAR(at, c.closedAfter, 0.05) << c.name;
    EXPECT_EQ(volumes, (std::vector<float>{0, 1})) << c.name;
    // The facade's own reward handlers must be gone after the report, or they would answer for the
    // next ad.
    EXPECT_EQ(app_->onDidCompleteAdRewards.size() + app_->onDidCompleteAdRewardsFailed.size(), 0u)
        << c.name;
    // Removes this case's facade, with the test's subscribers that refer to locals about to go out
    // of scope, before the next Start.
    host::GameObject::DestroyImmediate(app_->gameObject());
  }
}

// The switch is stored outside the component: destroying the object and starting a new one brings
// it back as off. While it is off, no haptic call crosses.
TEST_F(AndroidImpTest, HapticsSwitchSurvivesARestart) {
  Start();
  app_->SetIsTapticImpactOpened(false);
  app_->TapticImpact(NuboApplication::TapticImpactType::Heavy);
  EXPECT_TRUE(TakeCalls().empty());
  host::GameObject::DestroyImmediate(app_->gameObject());
  Start();
  EXPECT_FALSE(app_->IsTapticImpactOpened());
  app_->TapticImpact(NuboApplication::TapticImpactType::Light);
  EXPECT_TRUE(TakeCalls().empty());
}

// An unknown name gives none and is not remembered, so the next read asks again. The first known
// channel is kept for good, which is why the later "android_oppo" has no effect and three reads
// make two calls.
TEST_F(AndroidImpTest, ChannelIsParsedIgnoringCaseAndKeptOnceKnown) {
  Start();
  Answer("GetChannel", "what");
  EXPECT_EQ(app_->channel(), NuboApplication::Channel::none);
  Answer("GetChannel", "ANDROID_Vivo");
  EXPECT_EQ(app_->channel(), NuboApplication::Channel::android_vivo);
  Answer("GetChannel", "android_oppo");
  EXPECT_EQ(app_->channel(), NuboApplication::Channel::android_vivo);
  EXPECT_EQ(TakeCalls(), (Calls{"GetChannel()", "GetChannel()"}));

  // The tag, though, is asked on every read.
  Answer("GetTag", "cn_vivo");
  EXPECT_EQ(app_->appTag(), "cn_vivo");
  Answer("GetTag", "en_gp");
  EXPECT_EQ(app_->appTag(), "en_gp");
  EXPECT_EQ(TakeCalls(), (Calls{"GetTag()", "GetTag()"}));
}

// The device's language tag crosses as text and is asked on every read; a
// null or failing answer is English.
TEST_F(AndroidImpTest, TheDeviceLanguageIsTheBridgesLanguageTag) {
  Start();
  struct Case {
    std::optional<std::string> tag;
    const char* language;
  };
  // A script subtag decides before the region: zh-Hans-HK is simplified although zh-HK alone is
  // traditional. A language outside the table, such as ja-JP, falls back to English.
  const Case cases[] = {{"zh-CN", "ChineseSimplified"},
                        {"zh-Hans-HK", "ChineseSimplified"},
                        {"zh-Hant-TW", "ChineseTraditional"},
                        {"zh-HK", "ChineseTraditional"},
                        {"en-GB", "English"},
                        {"ja-JP", "English"},
                        {std::nullopt, "English"}};
  for (const auto& c : cases) {
    Answer("GetSystemLanguage", c.tag);
    EXPECT_EQ(app_->systemLanguage(), c.language) << c.tag.value_or("null");
    EXPECT_EQ(TakeCalls(), (Calls{"GetSystemLanguage()"}));
  }
  host::LogCapture log;
  // From here the Java method throws instead of answering; the facade must log the text and still
  // return a language.
  jvm_testing::Fail("GetSystemLanguage", "no locale");
  EXPECT_EQ(app_->systemLanguage(), "English");
  EXPECT_TRUE(log.ContainsError("no locale"));
}

// Buying, restoring and consuming run in sequence on one facade, so the purchase records build up
// from step to step.
TEST_F(AndroidImpTest, PurchaseRestoreAndConsumeThroughTheBridge) {
  Start();
  host::LogCapture log;
  // The reply is sent while RequestBuy is still running, yet the callback must wait for the next
  // frame; the empty list checked before Deliver shows this.
  ReplyOn("RequestBuy", "callback_completeTransaction", "GPA.1");
  std::vector<std::string> bought;
  app_->IapBuy("gold1", [&](bool ok, const std::string& id, const std::string& order) {
    bought.push_back((ok ? "ok " : "failed ") + id + " " + order);
  });
  EXPECT_EQ(TakeCalls(), (Calls{"RequestBuy(\"gold1\", \"Gold\", 6.0, true)"}));
  EXPECT_NE(WaittingDialog::instance(), nullptr);
  EXPECT_TRUE(bought.empty());
  Deliver();
  // The reply carries only the order identifier. The product comes from the purchase in progress,
  // which the facade has to remember until the reply arrives.
  EXPECT_EQ(bought, (std::vector<std::string>{"ok gold1 GPA.1"}));
  EXPECT_TRUE(app_->IapHasPurchased("gold1"));
  EXPECT_TRUE(log.Contains("NAV-callback_completeTransaction: [gold1] GPA.1"));

  // Drops the scripted success, which would otherwise be sent along with the failure for the
  // second purchase.
  jvm_testing::Reset();
  ReplyOn("RequestBuy", "callback_failedTransaction", "");
  app_->IapBuy("gold2", [&](bool ok, const std::string& id, const std::string& order) {
    bought.push_back((ok ? "ok " : "failed ") + id + " [" + order + "]");
  });
  Deliver();
  EXPECT_EQ(bought.back(), "failed gold2 []");
  EXPECT_FALSE(app_->IapHasPurchased("gold2"));
  EXPECT_EQ(TakeCalls(), (Calls{"RequestBuy(\"gold2\", \"\", 12.0, false)"}));

  // Products come back one reply at a time as product#%#order. The facade gathers them and hands
  // over both lists when the finishing reply arrives, so entries at the same index belong
  // together.
  ReplyOn("RequestRestore", "callback_restoreTransaction", "gold1#%#o1");
  ReplyOn("RequestRestore", "callback_restoreTransaction", "gold2#%#o2");
  ReplyOn("RequestRestore", "callback_restoreFinished", "");
  std::vector<std::string> ids, orders;
  app_->IapRestore([&](const auto& i, const auto& o) {
    ids = i;
    orders = o;
  });
  Deliver();
  EXPECT_EQ(ids, (std::vector<std::string>{"gold1", "gold2"}));
  EXPECT_EQ(orders, (std::vector<std::string>{"o1", "o2"}));
  // The failed purchase left gold2 unrecorded; the restore is what marks it as owned.
  EXPECT_TRUE(app_->IapHasPurchased("gold2"));

  ReplyOn("RequestConsume", "callback_consumeFailed", "no such order");
  std::vector<bool> consumed;
  app_->IapConsume("o1", [&](bool ok) { consumed.push_back(ok); });
  Deliver();
  EXPECT_EQ(consumed, std::vector<bool>{false});
  EXPECT_THAT(TakeCalls(), ElementsAre("RequestRestore()", "RequestConsume(\"o1\")"));
  // The dialog does not go away in the frame of the reply, so a few more frames are run before
  // checking that it is gone.
  engine_.RunFor(0.5f);
  EXPECT_EQ(WaittingDialog::instance(), nullptr);
}

// The reply is handed over on a foreign thread, but subscribers run on the thread that steps the
// engine. Game code in a handler therefore needs no locking against the frame.
TEST_F(AndroidImpTest, RepliesFromAnyJavaThreadArriveOnTheNextFrame) {
  Start();
  std::vector<std::string> messages;
  app_->onLoginFailed.Subscribe([&](const std::string& m) { messages.push_back(m); });
  jvm_testing::ReplyFromThread("callback_loginFailed", "denied 🔒");
  EXPECT_TRUE(messages.empty());
  Deliver();
  EXPECT_EQ(messages, (std::vector<std::string>{"denied 🔒"}));
}

// The emoji lie outside the basic plane: four bytes in UTF-8 and a surrogate pair in UTF-16. JNI's
// own modified UTF-8 encodes them differently, so a plain NewStringUTF would not carry them over.
TEST_F(AndroidImpTest, TextKeepsEveryCharacterBothWays) {
  Start();
  app_->SetKeyValue2NativeCode("名字", "🎮 ok\t\"q\"");
  Answer("GetKeyValueFromNativeCode", "✓🎲");
  EXPECT_EQ(app_->GetKeyValueFromNativeCode("键"), "✓🎲");
  EXPECT_EQ(TakeCalls(), (Calls{"SetKeyValue2NativeCode(\"名字\", \"🎮 ok\t\"q\"\")",
                                "GetKeyValueFromNativeCode(\"键\")"}));
  // Malformed UTF-8 crosses as replacement characters, never as a crash.
  app_->WriteText2Pasteboard(std::string("a\xff\xc3") + "b");
  // Two bad bytes give two replacements: 0xFF is not valid anywhere, and 0xC3 lacks its second
  // byte. The "b" after it is kept. The literal is split because "\xBDb" would be read as one long
  // hex escape.
  EXPECT_EQ(TakeCalls(), (Calls{"WritePasteboard(\"a\xEF\xBF\xBD\xEF\xBF\xBD"
                                "b\")"}));
}

TEST_F(AndroidImpTest, FailingJavaCallsAreLoggedAndLeaveTheVmUsable) {
  Start();
  host::LogCapture log;
  jvm_testing::Fail("IsNativeAdReady", "boom");
  EXPECT_FALSE(app_->IsNativeAdReady());
  EXPECT_TRUE(log.ContainsError("boom"));
  // A pending Java exception would make further JNI calls invalid, so a working answer here shows
  // that the failure above was cleared.
  Answer("GetTag", "still fine");
  EXPECT_EQ(app_->appTag(), "still fine");

  // The activity object: results of every kind, and failures.
  app_->CallAndroid("JumpLeisureSubject");
  // The C++ argument types and the template's result type form the Java signature, here (II)I, so
  // a literal of another width would look for a different method.
  EXPECT_EQ(app_->CallAndroid<std::int32_t>("Add", {std::int32_t{2}, std::int32_t{3}}), 5);
  EXPECT_EQ(app_->CallAndroid<std::string>("Greet", {std::string("ann"), true}), "HELLO ANN");
  EXPECT_EQ(app_->CallAndroid<std::int64_t>("Twice", {std::int64_t{1} << 33}),
            std::int64_t{1} << 34);
  EXPECT_EQ(app_->CallAndroid<float>("Half", {3.0f}), 1.5f);
  EXPECT_EQ(app_->CallAndroid<bool>("Broken"), false);
  EXPECT_TRUE(log.ContainsError("activity failure"));
  // The string argument makes the lookup fail, which gives the zero of the result type. Since no
  // method is found, nothing is entered in the activity's log; Broken is listed there because it
  // ran and then threw.
  EXPECT_EQ(app_->CallAndroid<std::int32_t>("Add", {std::string("wrong")}), 0);
  EXPECT_TRUE(log.ContainsError("no method Add(Ljava/lang/String;)I"));
  EXPECT_EQ(jvm_testing::TakeActivityCalls(),
            (Calls{"JumpLeisureSubject()", "Add(2, 3)", "Greet(\"ann\", true)", "Twice(8589934592)",
                   "Half(3.0)", "Broken()"}));
}

TEST_F(AndroidImpTest, WithoutAnActivityCallAndroidOnlyLogs) {
  // The activity is fetched during start-up, so it has to be taken away before Start, and the log
  // capture must begin before then to catch the message.
  jvm_testing::NoActivity();
  host::LogCapture log;
  Start();
  EXPECT_TRUE(log.Contains("the native bridge gave no activity object"));
  app_->CallAndroid("JumpLeisureSubject");
  // Without an activity the call still returns, with the zero of the requested type.
  EXPECT_EQ(app_->CallAndroid<std::int32_t>("Add", {std::int32_t{1}, std::int32_t{1}}), 0);
  EXPECT_TRUE(log.ContainsError("no activity object"));
  EXPECT_TRUE(jvm_testing::TakeActivityCalls().empty());
}

TEST_F(AndroidImpTest, LoginSetsUpTheCrossPromotionClient) {
  // The factory is replaced before Start, so that the facade creates the fake client instead of
  // the real one.
  platform_testing::UseCrossPromotion promotion(
      std::make_shared<platform_testing::ClientFactory<platform_testing::FakeCrossPromotion>>());
  Answer("GetDeviceInformation", R"({"os": "android"})");
  Start();
  ReplyOn("Login", "callback_loginSucceed", "welcome");
  std::vector<std::string> answers;
  app_->Login([&](bool ok, const std::string& m) { answers.push_back((ok ? "ok " : "no ") + m); });
  // The client is looked up before Deliver on purpose: Login itself adds it and passes on the
  // device information, without waiting for the login reply.
  auto* client = app_->gameObject()->GetComponent<platform_testing::FakeCrossPromotion>();
  ASSERT_NE(client, nullptr);
  EXPECT_EQ(client->setups, 1);
  EXPECT_EQ(client->deviceInfo, R"({"os": "android"})");
  EXPECT_EQ(TakeCalls(), (Calls{"Login()", "GetDeviceInformation()"}));
  Deliver();
  EXPECT_EQ(answers, (std::vector<std::string>{"ok welcome"}));

  // The test plays the client's part. A full-screen promotion hides the banner and its end brings
  // it back, so true crosses as false and the other way round.
  client->onFullScreen(true);
  client->onFullScreen(false);
  client->onInstall("/data/promo.apk");
  client->onPresent("12345");  // nothing on the phone
  EXPECT_EQ(TakeCalls(), (Calls{"SetBannerVisible(false)", "SetBannerVisible(true)",
                                "InstallApk(\"/data/promo.apk\")"}));

  // Drops the scripted success, so that the second login gets the failure alone.
  jvm_testing::Reset();
  ReplyOn("Login", "callback_loginFailed", "offline");
  app_->Login([&](bool ok, const std::string& m) { answers.push_back((ok ? "ok " : "no ") + m); });
  Deliver();
  EXPECT_EQ(answers, (std::vector<std::string>{"ok welcome", "no offline"}));
  EXPECT_EQ(client->setups, 2);  // the client itself runs its set-up only once
}

// A reply does not say which request it answers, so each one is delivered before the next
// withdrawal starts. An empty success reply reaches the callback as "succeed", while a failure
// passes on its own text.
TEST_F(AndroidImpTest, WithdrawAnswersFromTheReply) {
  Start();
  std::vector<std::string> answers;
  auto record = [&](bool ok, const std::string& m) { answers.push_back((ok ? "ok " : "no ") + m); };
  app_->Withdraw(NuboApplication::WithdrawWay::zhifubao, 100, record);
  jvm_testing::Reply("callback_withdrawSucceed", "");
  Deliver();
  app_->Withdraw(NuboApplication::WithdrawWay::weixin, 1, record);
  jvm_testing::Reply("callback_withdrawFailed", "limit");
  Deliver();
  EXPECT_EQ(answers, (std::vector<std::string>{"ok succeed", "no limit"}));
  // The way to pay crosses as a number: zhifubao is 20001 and weixin 20000.
  EXPECT_EQ(TakeCalls(), (Calls{"Withdraw(20001, 100)", "Withdraw(20000, 1)"}));
}

// Replies are text from the other side and may be incomplete. Each bad one is logged, and those
// after it are still handled.
TEST_F(AndroidImpTest, ShortOrBrokenRepliesDoNoHarm) {
  Start();
  host::LogCapture log;
  std::vector<std::string> restored;
  // Listens to the event directly: no restore was asked for, and the replies are processed all the
  // same.
  app_->onIapRestored.Subscribe([&](const std::string& id, const std::string& order) {
    restored.push_back(id + "/" + order);
  });
  jvm_testing::Reply("callback_restoreTransaction", "gold1");
  jvm_testing::Reply("callback_restoreTransaction", std::nullopt);
  jvm_testing::Reply("callback_updateProductIdentifiers", "{broken");
  jvm_testing::Reply("callback_noSuchReply", "x");
  Deliver();
  // Without an order identifier the product is still recorded; without any
  // argument there is nothing to record.
  EXPECT_EQ(restored, std::vector<std::string>{"gold1/"});
  EXPECT_TRUE(app_->IapHasPurchased("gold1"));
  EXPECT_TRUE(log.Contains("restore reply without an order identifier: gold1"));
  EXPECT_TRUE(log.Contains("restore reply without a product identifier dropped"));
  EXPECT_TRUE(log.Contains("product update is not valid JSON"));
  EXPECT_TRUE(log.Contains("has no such method"));
  // The broken update is dropped as a whole, leaving the two products from the default table.
  EXPECT_EQ(app_->iapProdcuts().size(), 2u);
}

TEST_F(AndroidImpTest, AMissingBridgeClassLeavesTheDesktopInCharge) {
  // Ignores the class name it is given and asks for one that does not exist, so binding goes
  // through the real lookup and returns null.
  struct MissingClass : NativeBridgeBinder {
    std::unique_ptr<NativeBridge> Bind(std::string_view) override {
      return JniBridge::Bind(jvm_testing::VM(), "com.nubogame.Missing");
    }
  };
  // Takes the place of the binder set by the fixture, and has to do so before Start, when binding
  // happens.
  NuboApplicationAndroidImp::SetNativeBridgeBinder(std::make_shared<MissingClass>());
  host::LogCapture log;
  Start();
  EXPECT_FALSE(app_->nativeBridgeBound());
  EXPECT_TRUE(log.ContainsError("native bridge class com.nubogame.Missing not found"));
  std::vector<bool> rewards;
  app_->ShowIncentivizedAd([&](bool ok) { rewards.push_back(ok); });
  Deliver();
  // Without a bridge the rewarded ad grants its reward without showing anything, so the callback
  // still runs.
  EXPECT_EQ(rewards, std::vector<bool>{true});
  // Not even the activity was asked for: a failed binding keeps start-up from crossing into Java
  // at all.
  EXPECT_TRUE(start_.empty());
  EXPECT_TRUE(TakeCalls().empty());
}

}  // namespace
