/*
 * Declares the facade that takes the native side's place in the process. Game code calls the
 * public overrides through NuboApplication, while the protected CallNative_ hooks are reached from
 * the base class's purchase calls and answer through its handlers. Operations with an empty body
 * here are dropped: no log line, no callback, no stored state. The class adds one piece of state
 * of its own, a key-value map that lives as long as the object.
 */
#pragma once
// The platform facade for runs without a native side (desktop, headless,
// tools): every native operation is logged, ad availability is drawn at
// random, rewarded ads and purchases succeed at once, and native key-values
// live in memory. The channel and the app tag come from the preferences
// "channel" (default "ios_appstore") and "app_tag" (default empty).
#include <map>

#include "framework/platform/nubo_application.h"

// An override hides all base overloads of the same name, so the using-declarations bring the
// others back. Without the one for Share, sharing a texture or a single path would not compile
// through this type.
class NuboApplicationStandaloneImp : public NuboApplication {
 public:
  HOST_COMPONENT(NuboApplicationStandaloneImp)

  using NuboApplication::AnalyticsCustom;
  using NuboApplication::CallAndroid;
  using NuboApplication::Login;
  using NuboApplication::Share;
  using NuboApplication::ShowNativeAd;

  Channel channel() override;
  void ManuallyInitializeAds(AdsType adsType) override;
  void ShowAdDebugger() override;
  void ShowBanner(bool isTop, const std::string& tag) override;
  void ShowBanner(bool isTop) override;
  void HideBanner() override;
  void SetBannerVisible(bool visible) override;
  bool IsBannerVisible() override;
  int GetBannerHeight() override;
  // The forms with a callback always answer; the forms without one first ask whether an ad is
  // available and may do nothing.
  void ShowInterstitialAd(Callback completed) override;
  void ShowInterstitialAd() override;
  void ShowInterstitialAdForTag(const std::string& tag, Callback completed) override;
  void ShowInterstitialAdForTag(const std::string& tag) override;
  bool IsInterstitialAdAvailable() override;
  bool IsInterstitialAdAvailableForTag(const std::string& tag) override;
  // The wait time is accepted to fit the interface but never waited for.
  void ShowIncentivizedAd(BoolCallback completed, float maxWaitingtimeForRewards) override;
  void ShowIncentivizedAd(BoolCallback completed) override;
  void ShowIncentivizedAdForTag(const std::string& tag, BoolCallback completed,
                                float maxWaitingtimeForRewards) override;
  void ShowIncentivizedAdForTag(const std::string& tag, BoolCallback completed) override;
  bool IsIncentivizedAdAvailable() override;
  bool IsIncentivizedAdAvailableForTag(const std::string& tag) override;
  bool IsNativeAdReady() override;
  // Nothing is drawn, even right after IsNativeAdReady answered true, and the caller gets no
  // signal of it.
  void ShowNativeAd(int pixelY) override {}
  void ShowNativeAd(const std::string& tag, int pixelY) override {}
  void HideNativeAd() override {}
  void SendEmail(const std::string& subject, const std::string& recipients,
                 const std::string& emailBody) override;
  void SetKeyValue2NativeCode(const std::string& key, const std::string& value) override;
  // Returns nullopt for a key not written during this object's life.
  std::optional<std::string> GetKeyValueFromNativeCode(const std::string& key) override;
  void QuitApp() override;
  void RateByUrl() override;
  void RateInGame() override;
  // Callers that ask first skip RateInGame, which would only log here.
  bool CanRateInGame() override { return false; }
  void TapticImpact(TapticImpactType tapticImpactType) override;
  void Share(const std::optional<std::string>& text,
             const std::optional<std::string>& imagePath) override;
  // Events of all these forms vanish without a log line, so a run leaves no trace of what was
  // reported.
  void AnalyticsCustomWithEventToken(const std::string& eventName,
                                     const std::string& eventToken) override {}
  void AnalyticsCustomSingleParam(const std::string& eventName,
                                  const NativeValue& parameter) override {}
  void AnalyticsCustom(const std::string& eventName, const AnalyticsParams& parameters) override {}
  void AnalyticsCustom(const std::string& eventName, const std::string& key,
                       const NativeValue& value) override {}
  void AnalyticsCustom(const std::string& eventName) override {}
  // No notice is scheduled or kept, so there is nothing for ClearAllLocalNotifications to remove.
  void RegisterLocalNotification() override {}
  void AddLocalNotification(const std::string& notifiText, float waitSecond) override {}
  void ClearAllLocalNotifications() override {}
  std::string appTag() override;
  std::string udid() override;
  // An empty JSON object rather than empty text, so a caller that parses it gets an object without
  // members.
  std::string deviceInfo() override { return "{}"; }
  bool debug() override { return false; }
  void WriteText2Pasteboard(const std::string& text) override;
  // Writes no file. The base class's appIcon() then yields null and asks again on the next call.
  void SaveAppIcon2Png(const std::string& filepath) override {}

  // Stands in for the key-values of the native side.
  std::map<std::string, std::string> gameKeyValueMap;

 protected:
  // Starts no query and calls no handler, so no product data arrives by this way.
  void CallNative_SyncNetIapProducts(const std::string& ids) override {}
  // Replies to the base class before returning; title, price and the consumable flag play no part
  // in the answer.
  void CallNative_IapBuy(const std::string& productId, const std::string& title, float priceAmount,
                         bool consumable) override;
  void CallNative_IapRestore() override;
  void CallNative_IapConsume(const std::string& orderId) override;

 private:
  // True or false with equal chance.
  static bool CoinFlip();
};
