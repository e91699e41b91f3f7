/*
 * Drives the desktop facade through its public calls and checks what comes back: return values,
 * callbacks, log lines and the clipboard. Most tests start NuboApplicationStandaloneImp directly;
 * the last starts the build's own facade with no native bridge and expects the same answers
 * through it. Callbacks are checked right after the call, without stepping the engine, because the
 * answers must arrive before the call returns. Random availability is either switched off or
 * judged over many draws.
 */
#include "framework/platform/nubo_application_standalone_imp.h"

#include <gtest/gtest.h>

#include "framework/platform/nubo_application_imp.h"
#include "framework/platform/system_info.h"
#include "framework/platform/testing/platform_test_support.h"
#include "host/desktop/system_services.h"
#include "host/log.h"
#include "host/testing/test_support.h"

namespace {

using platform_testing::StartFacade;
using Channel = NuboApplication::Channel;

// The engine must exist before a facade starts. Each test gets a new fixture, so preferences
// written in one do not reach the next.
class StandaloneTest : public ::testing::Test {
 protected:
  host::Engine engine_;
};

TEST_F(StandaloneTest, ChannelAndTagComeFromThePreferences) {
  auto* app = StartFacade<NuboApplicationStandaloneImp>();
  // Nothing has been written yet, so these two are the built-in defaults.
  EXPECT_EQ(app->channel(), Channel::ios_appstore);
  EXPECT_EQ(app->appTag(), "");
  engine_.prefs().SetString("channel", "android_vivo");
  engine_.prefs().SetString("app_tag", "cn_vivo");
  EXPECT_EQ(app->channel(), Channel::android_vivo);  // read anew every time
  EXPECT_EQ(app->appTag(), "cn_vivo");
  // Differs from a valid name in letter case only, and must not match.
  engine_.prefs().SetString("channel", "Android_Vivo");
  EXPECT_EQ(app->channel(), Channel::none);
  engine_.prefs().SetString("channel", "no such channel");
  EXPECT_EQ(app->channel(), Channel::none);
  engine_.prefs().SetInt("channel", 5);  // of another type: the default
  EXPECT_EQ(app->channel(), Channel::ios_appstore);
}

TEST_F(StandaloneTest, AdsAnswerAtOnce) {
  auto* app = StartFacade<NuboApplicationStandaloneImp>();
  // With ads off the availability checks stop before the coin flip, which makes the EXPECT_FALSE
  // lines below certain instead of random.
  app->SetAdsDisable(true);
  int interstitials = 0;
  app->ShowInterstitialAd([&] { ++interstitials; });
  app->ShowInterstitialAdForTag("Level", [&] { ++interstitials; });
  EXPECT_EQ(interstitials, 2);  // even with ads switched off
  EXPECT_FALSE(app->IsInterstitialAdAvailable());
  EXPECT_FALSE(app->IsInterstitialAdAvailableForTag("Level"));
  EXPECT_FALSE(app->IsNativeAdReady());
  EXPECT_FALSE(app->IsBannerVisible());

  std::vector<bool> rewards;
  app->ShowIncentivizedAd([&](bool ok) { rewards.push_back(ok); });
  app->ShowIncentivizedAd([&](bool ok) { rewards.push_back(ok); }, 5);
  app->ShowIncentivizedAdForTag("Revive", [&](bool ok) { rewards.push_back(ok); });
  app->ShowIncentivizedAdForTag(
      "Revive", [&](bool ok) { rewards.push_back(ok); }, 1);
  // One true for each of the four overloads, with and without tag and wait time, though ads are
  // still off.
  EXPECT_EQ(rewards, std::vector<bool>(4, true));

  // Availability is a coin flip while ads are on; rewarded ads ignore the switch.
  app->SetAdsDisable(false);
  // 200 even draws average 100 with a standard deviation of about 7, so the limits 50 and 150 lie
  // some seven deviations out and a chance failure is negligible. Each bool adds 0 or 1.
  int available = 0, rewarded = 0;
  for (int i = 0; i < 200; ++i) {
    available += app->IsInterstitialAdAvailable();
    rewarded += app->IsIncentivizedAdAvailable();
  }
  EXPECT_GT(available, 50);
  EXPECT_LT(available, 150);
  EXPECT_GT(rewarded, 50);
  EXPECT_LT(rewarded, 150);
  // No banner was shown in this test: visibility follows the ads switch alone.
  EXPECT_TRUE(app->IsBannerVisible());
  EXPECT_EQ(app->GetBannerHeight(), 100);
}

TEST_F(StandaloneTest, NativeKeyValuesLiveForTheRun) {
  auto* app = StartFacade<NuboApplicationStandaloneImp>();
  EXPECT_EQ(app->GetKeyValueFromNativeCode("k"), std::nullopt);
  app->SetKeyValue2NativeCode("k", "v1");
  app->SetKeyValue2NativeCode("k", "v2");
  EXPECT_EQ(app->GetKeyValueFromNativeCode("k"), "v2");
  // The first facade has to be gone before the next starts. Its map goes with it, so the new one
  // knows no key.
  host::GameObject::DestroyImmediate(app->gameObject());
  auto* next = StartFacade<NuboApplicationStandaloneImp>();
  EXPECT_EQ(next->GetKeyValueFromNativeCode("k"), std::nullopt);
}

TEST_F(StandaloneTest, EveryOtherOperationIsLogged) {
  auto* app = StartFacade<NuboApplicationStandaloneImp>();
  // Created after start-up, so the lines of starting the facade are not captured.
  host::LogCapture log;
  app->ManuallyInitializeAds(NuboApplication::AdsType::NetworkA);
  app->ShowAdDebugger();
  app->ShowBanner(true);
  app->HideBanner();
  app->SetBannerVisible(false);
  app->SendEmail("Hi", "a@b.c", "body");
  app->QuitApp();
  app->RateByUrl();
  app->RateInGame();
  // The switch is off, yet the next call must still be logged: this implementation does not
  // consult it.
  app->SetIsTapticImpactOpened(false);
  app->TapticImpact(NuboApplication::TapticImpactType::Heavy);
  app->Share("text", "/tmp/p.png");
  // A single argument is taken as the image path, hence the expected line with nothing before the
  // dash.
  app->Share("/tmp/only.png");
  app->WriteText2Pasteboard("copied");
  for (const char* line :
       {"手动初始化广告: NetworkA", "显示广告调试框!", "ShowBanner", "HideBanner",
        "SetBannerVisible =>False", "SendEmail: subject:Hi  recipients:a@b.c emailBody:body",
        "QuitApp", "RateByUrl", "RateInGame", "TapticImpact => Heavy", "text -  /tmp/p.png",
        " -  /tmp/only.png", "WriteText2Pasteboard =>text:copied"}) {
    EXPECT_TRUE(log.Contains(line)) << line;
  }
  // This operation has a real effect besides its log line.
  EXPECT_EQ(host::SystemServices::ClipboardText(), "copied");
  // QuitApp was called above and must not have stopped the engine.
  EXPECT_FALSE(engine_.quitRequested());
  EXPECT_EQ(app->deviceInfo(), "{}");
  EXPECT_FALSE(app->debug());
  EXPECT_FALSE(app->CanRateInGame());
  EXPECT_EQ(app->udid(), DesktopDeviceId(app->identifier()));

  // The earlier "ShowBanner" line has to go first, or the check below would find it and fail.
  log.Clear();
  app->SetAdsDisable(true);
  app->ShowBanner(true, "Banner");
  EXPECT_FALSE(log.Contains("ShowBanner"));
}

// The build's facade without a native bridge: the desktop serves it.
TEST_F(StandaloneTest, ThePhoneChainRunsOnTheDesktopWithoutABridge) {
  // Must come before the start, where the facade decides whether a bridge or the desktop serves
  // it.
  NuboApplicationAndroidImp::SetNativeBridgeFactory(nullptr);
  host::testing::TempAssets assets;
  // Describes the product that the purchase below buys.
  assets.Write("Iap/default.json", R"({"gold1": {"price": "$1"}})");
  host::LogCapture log;
  auto* app = StartFacade<NuboApplicationImp>();
  EXPECT_FALSE(app->nativeBridgeBound());
  EXPECT_TRUE(log.Contains("no native bridge: the desktop implementation serves the platform"));
  EXPECT_EQ(app->channel(), Channel::ios_appstore);
  // Changed after start-up and still seen, so the tag is looked up through the desktop
  // implementation at call time.
  engine_.prefs().SetString("app_tag", "en_gp");
  EXPECT_EQ(app->appTag(), "en_gp");
  EXPECT_EQ(app->deviceInfo(), "{}");

  int interstitials = 0;
  app->ShowInterstitialAd([&] { ++interstitials; });
  std::vector<bool> rewards;
  app->ShowIncentivizedAd([&](bool ok) { rewards.push_back(ok); });
  EXPECT_EQ(interstitials, 1);
  EXPECT_EQ(rewards, std::vector<bool>{true});

  std::vector<std::string> bought;
  app->IapBuy("gold1", [&](bool ok, const std::string& id, const std::string& order) {
    // to_string turns true into "1"; with the id "gold1" and an empty order id the entry reads
    // "1gold1".
    bought.push_back(std::to_string(ok) + id + order);
  });
  EXPECT_EQ(bought, std::vector<std::string>{"1gold1"});
  // Starts at 99 so that the expected 0 can only come from the callback having run with an empty
  // list.
  std::size_t restored = 99;
  app->IapRestore([&](const auto& ids, const auto&) { restored = ids.size(); });
  EXPECT_EQ(restored, 0u);
  // Counts calls only, since the result passed to the callback is a coin flip.
  int consumed = 0;
  app->IapConsume("o", [&](bool) { ++consumed; });
  EXPECT_EQ(consumed, 1);

  app->SetKeyValue2NativeCode("k", "v");
  EXPECT_EQ(app->GetKeyValueFromNativeCode("k"), "v");
  std::pair<bool, std::string> login;
  // The answer is expected without an engine step.
  app->Login([&](bool ok, const std::string& message) { login = {ok, message}; });
  EXPECT_EQ(login, (std::pair<bool, std::string>{true, "test=> login succeed!"}));
  app->CallAndroid("JumpLeisureSubject");
  // Without Android the typed call returns the default value of its type, here false.
  EXPECT_EQ(app->CallAndroid<bool>("IsReady"), false);
  EXPECT_TRUE(log.Contains("CallAndroid only works on Android !"));
  app->TapticImpact(NuboApplication::TapticImpactType::Light);
  EXPECT_TRUE(log.Contains("TapticImpact => Light"));
}

}  // namespace
