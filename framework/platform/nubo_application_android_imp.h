/*
 * Declares the facade that sends platform operations to a NativeBridge and to an activity object
 * obtained from it, both owned here and filled in by OnWake. The public overrides lead into
 * private helpers that check the bridge before using it. For interstitials, rewarded ads and
 * withdrawals the object keeps one pending callback each, plus the ids of the event subscriptions
 * that finish it, so one request of a kind can be outstanding at a time. The binder must be
 * installed before an object wakes.
 */
#pragma once
// The phone implementation of the platform facade: every platform operation
// is a static call on the native bridge class com.nubogame.UBridge, and the
// native side answers with reply messages to "__nuboapplication__".
//
// The application hands in how to reach the native side once at start-up
// (SetNativeBridgeBinder; on the phone JniBridge::Binder from JNI_OnLoad). When no bridge can be
// bound (desktop and headless runs) the desktop stand-in (DesktopBridge) answers the same calls, so
// every run goes through this implementation.
#include <memory>

#include "framework/platform/native_bridge.h"
#include "framework/platform/nubo_application.h"

class NuboApplicationAndroidImp : public NuboApplication {
 public:
  HOST_COMPONENT(NuboApplicationAndroidImp)

  static constexpr const char* sUBridgeAndroidJavaClassName = "com.nubogame.UBridge";

  // Null leaves every later facade on the desktop stand-in. Installed into
  // the running engine (host/seam.h; a new engine starts without one).
  static void SetNativeBridgeBinder(std::shared_ptr<NativeBridgeBinder> binder);

  // A copy binds anew when it wakes.
  HOST_PROPERTIES(NuboApplicationAndroidImp, NuboApplication::Properties())

  NuboApplicationAndroidImp() = default;
  ~NuboApplicationAndroidImp() override;

  using NuboApplication::AnalyticsCustom;
  using NuboApplication::CallAndroid;
  using NuboApplication::Login;
  using NuboApplication::Share;
  using NuboApplication::ShowNativeAd;

  // True once the native bridge class is bound; false on the desktop stand-in.
  bool nativeBridgeBound() const { return nativeBridgeBound_; }

  void OnWake() override;

  Channel channel() override;
  void ManuallyInitializeAds(AdsType adsType) override;
  void ShowAdDebugger() override;
  void ShowBanner(bool isTop, const std::string& tag) override;
  void ShowBanner(bool isTop) override;
  void HideBanner() override;
  void SetBannerVisible(bool visible) override;
  bool IsBannerVisible() override;
  int GetBannerHeight() override;
  void ShowInterstitialAd(Callback completed) override;
  void ShowInterstitialAd() override;
  // An empty callback is accepted. A set one can run before this returns, when no ad is available,
  // so callers should have their own state ready before the call.
  void ShowInterstitialAdForTag(const std::string& tag, Callback completed) override;
  void ShowInterstitialAdForTag(const std::string& tag) override;
  bool IsInterstitialAdAvailable() override;
  bool IsInterstitialAdAvailableForTag(const std::string& tag) override;
  void ShowIncentivizedAd(BoolCallback completed, float maxWaitingtimeForRewards) override;
  void ShowIncentivizedAd(BoolCallback completed) override;
  // The callback receives whether a reward was earned. The wait counts from the close of the ad,
  // not from its start; zero or less completes on the close. Availability is not tested here,
  // unlike for interstitials, so ask IsIncentivizedAdAvailableForTag first.
  void ShowIncentivizedAdForTag(const std::string& tag, BoolCallback completed,
                                float maxWaitingtimeForRewards) override;
  void ShowIncentivizedAdForTag(const std::string& tag, BoolCallback completed) override;
  bool IsIncentivizedAdAvailable() override;
  bool IsIncentivizedAdAvailableForTag(const std::string& tag) override;
  bool IsNativeAdReady() override;
  void ShowNativeAd(int pixelY) override;
  void ShowNativeAd(const std::string& tag, int pixelY) override;
  void HideNativeAd() override;
  void SendEmail(const std::string& subject, const std::string& recipients,
                 const std::string& emailBody) override;
  void SetKeyValue2NativeCode(const std::string& key, const std::string& value) override;
  std::optional<std::string> GetKeyValueFromNativeCode(const std::string& key) override;
  void QuitApp() override;
  void RateByUrl() override;
  void RateInGame() override;
  bool CanRateInGame() override;
  void TapticImpact(TapticImpactType tapticImpactType) override;
  void Share(const std::optional<std::string>& text,
             const std::optional<std::string>& imagePath) override;
  void AnalyticsCustomWithEventToken(const std::string& eventName,
                                     const std::string& eventToken) override;
  void AnalyticsCustomSingleParam(const std::string& eventName,
                                  const NativeValue& parameter) override;
  void AnalyticsCustom(const std::string& eventName, const AnalyticsParams& parameters) override;
  void AnalyticsCustom(const std::string& eventName, const std::string& key,
                       const NativeValue& value) override;
  void AnalyticsCustom(const std::string& eventName) override;
  void RegisterLocalNotification() override;
  void AddLocalNotification(const std::string& notifiText, float waitSecond) override;
  void ClearAllLocalNotifications() override;
  bool leaderboardSupported() override;
  void ReportScoreToLeaderboard(std::int64_t score, const std::string& boardId) override;
  bool ShowLeaderboard() override;
  std::string appTag() override;
  std::string udid() override;
  std::string deviceInfo() override;
  std::string systemLanguage() override;
  bool debug() override;
  void Login() override;
  void WriteText2Pasteboard(const std::string& text) override;
  void SaveAppIcon2Png(const std::string& filepath) override;
  void CallAndroid(const std::string& methodName, const NativeArgs& args = {}) override;
  // A second request made before the first is answered replaces its callback, and the first caller
  // then hears nothing.
  void Withdraw(WithdrawWay way, int amount, ResultCallback callback) override;
  void InstallApk(const std::string& filePath) override;

 protected:
  // These hooks only send requests. The waiting dialog, the callbacks and the subscriptions belong
  // to the purchase code in NuboApplication, which calls them.
  void CallNative_SyncNetIapProducts(const std::string& ids) override;
  void CallNative_IapBuy(const std::string& productId, const std::string& title, float priceAmount,
                         bool consumable) override;
  void CallNative_IapRestore() override;
  void CallNative_IapConsume(const std::string& orderId) override;
  NativeValue CallAndroidForResult(const std::string& methodName, const NativeArgs& args,
                                   NativeKind result) override;

 private:
  bool RequireBridge(std::string_view method) const;
  void CallStatic(std::string_view method, const NativeArgs& args = {});
  bool CallStaticBool(std::string_view method, const NativeArgs& args = {});
  std::optional<std::string> CallStaticText(std::string_view method, const NativeArgs& args = {});
  void OnInterstitialClosed();
  void OnIncentivizedResult();
  void OnIncentivizedClosed();
  void CompleteIncentivized();

  // Null only before OnWake. Afterwards it holds either kind of bridge, so use nativeBridgeBound_
  // to tell which.
  std::unique_ptr<NativeBridge> mJavaClassUBridge;
  // May stay null even after OnWake. Declared after the bridge it came from, so it is destroyed
  // first.
  std::unique_ptr<NativeObject> mJavaClassAppActivity;
  // none doubles as "not known yet" and makes channel() ask the native side.
  Channel mChannel = Channel::none;
  Callback _lastCompleteInterstitialAdCallback;
  // How long a closed rewarded ad still waits for its reply. Set anew by each show, and forced to
  // 0 when the reply comes before the close.
  float _DelayCompleted = 0;
  // Moved out before it is run, so it is empty between ads and cannot run twice for one.
  BoolCallback _lastCompleteIncentivizedADCallback;
  ResultCallback _WithdrawCallback;

  // Zero until the first subscription. An id belongs to the event that issued it and must go back
  // to that event's Unsubscribe. Interstitial and rewarded ads both listen to onDidHideAd, and
  // their separate ids keep one kind from removing the other's listener.
  Event<>::Id interstitialCloseSubscription_ = 0;
  Event<>::Id rewardCloseSubscription_ = 0;
  Event<>::Id rewardGrantedSubscription_ = 0;
  Event<>::Id rewardFailedSubscription_ = 0;
  Event<>::Id withdrawSucceedSubscription_ = 0;
  Event<>::Id withdrawFailedSubscription_ = 0;
  bool nativeBridgeBound_ = false;
};
