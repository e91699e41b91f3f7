#pragma once
// The platform facade: the one object through which the game reaches the
// phone platform (ads, purchases, analytics, remote parameters, login,
// sharing, rating, haptics, notifications, native key-values, files).
//
// It is an abstract scene component on one persistent object named
// "__nuboapplication__". Native replies arrive as messages to that object;
// each reply handler logs it and raises one of the events below. Subclasses
// supply the platform work:
//   NuboApplicationAndroidImp    calls on the native bridge class (phone)
//   NuboApplicationImp           the build's implementation, base of the
//                                game's application object
// Desktop runs have no native side: DesktopBridge answers the phone
// implementation's calls there.
//
// Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "framework/platform/cross_promotion_client.h"
#include "framework/platform/event.h"
#include "framework/platform/iap_product.h"
#include "framework/platform/native_value.h"
#include "framework/platform/platform_settings.h"
#include "host/component.h"
#include "host/handle.h"
#include "host/net/http_client.h"
#include "host/sequence.h"

class NuboApplication : public host::Component {
 public:
  enum class TapticImpactType { Light = 0, Medium = 1, Heavy = 2, None = 3 };
  enum class WithdrawWay { weixin = 20000, zhifubao = 20001 };
  enum class Channel {
    none = 0,
    ios_appstore = 1,
    ios_inland = 2,
    ios_publisher = 3,
    ios_partner = 4,
    android_googleplay = 5,
    android_publisher = 6,
    android_partner = 7,
    android_pure = 8,
    android_huawei = 9,
    android_partner2 = 10,
    android_vivo = 11,
    android_oppo = 12,
    android_xiaomi = 13,
    android_partner3 = 14,
    android_partner4 = 15,
    android_middleeast = 16,
    android_official = 17,
    android_partner5 = 18,
  };
  // Ad networks for ManuallyInitializeAds; no implementation tells them apart.
  enum class AdsType {
    Mediation,
    NetworkA,
    NetworkB,
    NetworkC,
    NetworkD,
    NetworkE,
    NetworkF,
    NetworkG
  };

  using IapProduct = ::IapProduct;
  using EventIapBuy =
      std::function<void(bool result, const std::string& productId, const std::string& orderId)>;
  using EventIapRestore = std::function<void(const std::vector<std::string>& ids,
                                             const std::vector<std::string>& orderIds)>;
  using Callback = std::function<void()>;
  using BoolCallback = std::function<void(bool)>;
  using ResultCallback = std::function<void(bool, const std::string&)>;

  static constexpr const char* kObjectName = "__nuboapplication__";

  // A copy keeps the settings only: events, flows and remote state start anew.
  HOST_PROPERTIES(NuboApplication, host::Kept(&NuboApplication::settings))

  NuboApplication();
  ~NuboApplication() override;

  // The facade of this run (the last one woken), or null.
  static NuboApplication* Instance();
  // What makes the cross-promotion client each facade attaches when it
  // wakes; null (the default) attaches none (logged). Installed into the
  // running engine (host/seam.h; a new engine starts without one).
  static void SetCrossPromotionFactory(std::shared_ptr<CrossPromotionFactory> factory);

  // Channel names as the native side and the preference store spell them.
  static const char* ChannelName(Channel channel);
  // The channel of that name (letter case ignored when asked); none for an
  // unknown name.
  static Channel ParseChannel(std::string_view name, bool ignoreCase);
  static const char* TapticImpactTypeName(TapticImpactType type);
  static const char* AdsTypeName(AdsType type);

  // Build settings (configuration service, application identifier and
  // version); read from the environment at construction.
  PlatformSettings settings;

  // Events raised by the native replies (and by the flows below).
  Event<const std::string&> onLoginSucceed;
  Event<const std::string&> onLoginFailed;
  Event<> onBannerWasShowed;
  Event<> onBannerWasClicked;
  Event<> onADWasClicked;
  Event<> onDidShowAd;
  Event<> onDidHideAd;
  Event<> onDidCompleteAdRewards;
  Event<> onDidCompleteAdRewardsFailed;
  Event<bool, const std::string&, const std::string&> onIapPurchased;
  Event<const std::string&, const std::string&> onIapRestored;
  Event<> onIapRestoreFailed;
  Event<> onIapRestoreFinished;
  Event<> onIapProductUpdated;
  Event<bool> onConsumeResult;
  Event<> onGetRemoteParamsCompleted;
  Event<> onGetRemoteParamsFailed;
  Event<> onGetRemoteParamsError;
  Event<> onRequestAppTrackingTransparencyAuthorization;
  Event<> onWithdrawSucceed;
  Event<const std::string&> onWithdrawFailed;

  // Whether the rewarded ad on screen has granted its reward.
  bool HasGettedADRewards = false;
  // Purchases and ads allowed by the remote parameters.
  bool CanIapByRemote = true;
  bool CanAdsByRemote = true;
  // Product identifier of the purchase in progress.
  std::string LastIapProductIdentifier;

  // The player's switch against banners, interstitials and native ads (not
  // rewarded ads); archive "AdsDisable", saved at once.
  bool AdsDisable() const;
  void SetAdsDisable(bool disable);
  // The player's haptics switch; archive "IsTapticImpactOpened", saved at once.
  bool IsTapticImpactOpened() const { return mIsTapticImpactOpened; }
  void SetIsTapticImpactOpened(bool opened);

  // The cross-promotion client attached at start-up, or null.
  CrossPromotionClient* crossPromotion() const;

  // --- Platform operations -------------------------------------------------

  virtual Channel channel() = 0;

  void OnWake() override;
  void OnFirstFrame() override {}
  void OnFrame() override {}
  void OnDestroyed() override;

  virtual void DisableAds();
  virtual void ManuallyInitializeAds(AdsType adsType) = 0;
  virtual void ShowAdDebugger() = 0;

  virtual void ShowBanner(bool isTop, const std::string& tag) = 0;
  virtual void ShowBanner(bool isTop) = 0;
  virtual void HideBanner() = 0;
  virtual void SetBannerVisible(bool visible) = 0;
  virtual bool IsBannerVisible() = 0;
  virtual int GetBannerHeight() = 0;

  virtual void ShowInterstitialAd(Callback completed) = 0;
  virtual void ShowInterstitialAd() = 0;
  virtual void ShowInterstitialAdForTag(const std::string& tag, Callback completed) = 0;
  virtual void ShowInterstitialAdForTag(const std::string& tag) = 0;
  virtual bool IsInterstitialAdAvailable() = 0;
  virtual bool IsInterstitialAdAvailableForTag(const std::string& tag) = 0;

  virtual void ShowIncentivizedAd(BoolCallback completed, float maxWaitingtimeForRewards) = 0;
  virtual void ShowIncentivizedAd(BoolCallback completed) = 0;
  virtual void ShowIncentivizedAdForTag(const std::string& tag, BoolCallback completed,
                                        float maxWaitingtimeForRewards) = 0;
  virtual void ShowIncentivizedAdForTag(const std::string& tag, BoolCallback completed) = 0;
  virtual bool IsIncentivizedAdAvailable() = 0;
  virtual bool IsIncentivizedAdAvailableForTag(const std::string& tag) = 0;

  virtual bool IsNativeAdReady() = 0;
  virtual void ShowNativeAd(int pixelY) = 0;
  virtual void ShowNativeAd(const std::string& tag, int pixelY) = 0;
  virtual void HideNativeAd() = 0;
  void ShowNativeAd() { ShowNativeAd(0); }
  void ShowNativeAd(const std::string& tag) { ShowNativeAd(tag, 0); }

  virtual void SendEmail(const std::string& subject, const std::string& recipients,
                         const std::string& emailBody) = 0;
  virtual void SetKeyValue2NativeCode(const std::string& key, const std::string& value) = 0;
  // Null when the native side holds nothing under key.
  virtual std::optional<std::string> GetKeyValueFromNativeCode(const std::string& key) = 0;

  virtual void QuitApp() = 0;
  virtual void RateByUrl() = 0;
  virtual void RateInGame() = 0;
  virtual bool CanRateInGame() = 0;

  virtual bool isSupportTapticImpact() { return true; }
  virtual void TapticImpact(TapticImpactType tapticImpactType) = 0;

  // Either may be null.
  virtual void Share(const std::optional<std::string>& text,
                     const std::optional<std::string>& imagePath) = 0;
  void Share(const std::string& imagePath) { Share(std::nullopt, imagePath); }
  // Writes the image as "temp_share_image.png" in the persistent data folder
  // and shares that file.
  void Share(const std::shared_ptr<host::ui::Texture>& image);
  void Share(const std::optional<std::string>& text,
             const std::shared_ptr<host::ui::Texture>& image);

  // The app icon: "appicon.png" in the persistent data folder, which the
  // platform is asked to write when it is missing; null while there is none.
  std::shared_ptr<host::ui::Texture> appIcon();

  virtual bool CanPurchase() { return true; }

  virtual void AnalyticsCustomWithEventToken(const std::string& eventName,
                                             const std::string& eventToken) = 0;
  virtual void AnalyticsCustomSingleParam(const std::string& eventName,
                                          const NativeValue& parameter) = 0;
  virtual void AnalyticsCustom(const std::string& eventName, const AnalyticsParams& parameters) = 0;
  virtual void AnalyticsCustom(const std::string& eventName, const std::string& key,
                               const NativeValue& value) = 0;
  virtual void AnalyticsCustom(const std::string& eventName) = 0;

  virtual void RegisterLocalNotification() = 0;
  virtual void AddLocalNotification(const std::string& notifiText, float waitSecond) = 0;
  virtual void ClearAllLocalNotifications() = 0;

  virtual bool leaderboardSupported() { return false; }
  virtual void ReportScoreToLeaderboard(std::int64_t score, const std::string& boardId);
  virtual bool ShowLeaderboard();

  virtual std::string appTag() = 0;
  virtual std::string udid() = 0;
  virtual std::string deviceInfo() = 0;
  // The device language's name as the config tables know it ("English",
  // "ChineseSimplified", "ChineseTraditional").
  virtual std::string systemLanguage() = 0;
  virtual std::string identifier();
  virtual std::string version();
  virtual bool debug() = 0;
  virtual std::string hostPlatform();
  virtual std::string platform();

  virtual void PresentStoreProductView(const std::string& appid) {}
  virtual void Login();
  virtual void Login(ResultCallback callback);

  virtual bool appTrackingTransparencyEnable() { return true; }
  virtual bool NeedRequestAppTrackingTransparencyAuthorization(bool review) { return false; }
  virtual void RequestAppTrackingTransparencyAuthorization(Callback callback);
  virtual void GotoAppSettings() {}

  virtual void WriteText2Pasteboard(const std::string& text) = 0;
  virtual void SaveAppIcon2Png(const std::string& filepath) = 0;

  // A method of the app's activity object (phone only).
  virtual void CallAndroid(const std::string& methodName, const NativeArgs& args = {});
  // The same with a result; T is std::string, bool, float, double, int32 or int64.
  template <class T>
  T CallAndroid(const std::string& methodName, const NativeArgs& args = {});

  virtual void Withdraw(WithdrawWay way, int amount, ResultCallback callback);
  virtual void InstallApk(const std::string& filePath);

  // Text files of that name in the persistent data folder. A name that would
  // leave the folder is refused (logged; nothing written, null read).
  virtual void WriteAllText(const std::string& fileName, const std::string& str);
  virtual std::optional<std::string> ReadAllText(const std::string& fileName);
  virtual void SetFrameRate(int fps);

  // --- Local notifications -------------------------------------------------

  // Schedules the seven common notices; each argument holds alternatives
  // separated by "|||".
  void AddCommonLocalNotifications(const std::string& morrowMsg, const std::string& day357Msg,
                                   const std::string& day468Msg);
  // One of the "|||"-separated parts, uniformly at random.
  std::string getRandomString(const std::string& str);

  // --- Remote parameters ---------------------------------------------------

  // Both switches on again, then a new request (the target of the retry).
  void RequestRemoteParams();
  // Typed values of the remote document; a missing value, a value of another
  // JSON type, or no document gives defaultValue.
  bool GetRemoteBool(const std::string& key, bool defaultValue) const;
  int GetRemoteInt(const std::string& key, int defaultValue) const;
  float GetRemoteFloat(const std::string& key, float defaultValue) const;
  std::string GetRemoteString(const std::string& key, const std::string& defaultValue) const;
  // The document, or null before the first success and after a parse error.
  const host::Json* GetRemoteOriginalJsonData() const;
  // Seconds before the next retry of the remote request.
  int nextRequestRemoteParamsTime() const { return mNextRequestRemoteParamsTime; }

  // --- In-app purchases ----------------------------------------------------

  // The product table ("Iap/" and the app tag, else "Iap/default"), loaded on
  // first read.
  const host::Json& iapProductData();
  const std::vector<IapProduct>& iapProdcuts();
  const std::map<std::string, IapProduct>& iapProdcutsMap();
  // Sends the product identifiers to the native side.
  void SyncNetIapProducts();
  // Buys a product of the table; an unknown identifier is logged and nothing
  // happens. The callback runs once, when the native side answers, and must
  // grant what was bought before it returns: the purchased flag is saved
  // together with what it wrote.
  void IapBuy(const std::string& productIdentifier, EventIapBuy callback);
  void IapBuy(const std::string& productId, const std::string& title, float priceAmount,
              bool consumable, EventIapBuy callback);
  void IapRestore(EventIapRestore callback);
  void IapConsume(const std::string& orderId, BoolCallback callback);
  bool IapHasPurchased(const std::string& productIdentifier) const;
  // Whether the disk takes a save right now (asked before a purchase, which
  // is not started while what it grants could not be kept).
  bool ProgressCanBeSaved();

  // --- Reply handlers (messages from the native side) ----------------------

  void callback_loginSucceed(const std::string& message);
  void callback_loginFailed(const std::string& message);
  void callback_bannerWasShowed(const std::string& = {});
  void callback_bannerWasClicked(const std::string& = {});
  void callback_didShowAdWithTag(const std::string& = {});
  void callback_didHideAdWithTag(const std::string& = {});
  void callback_didCompleteAdWithTag(const std::string& = {});
  void callback_didFailToCompleteAdWithTag(const std::string& = {});
  void callback_didClickAdWithTag(const std::string& = {});
  void callback_completeTransaction(const std::string& receipt);
  void callback_failedTransaction(const std::string& = {});
  void callback_restoreTransaction(const std::string& argument);
  void callback_restoreFinished(const std::string& = {});
  void callback_restoreFailed(const std::string& = {});
  void callback_updateProductIdentifiers(const std::string& json);
  void callback_consumeFinished(const std::string& = {});
  void callback_consumeFailed(const std::string& error = {});
  void callback_request_att(const std::string& = {});
  void callback_withdrawSucceed(const std::string& = {});
  void callback_withdrawFailed(const std::string& message);

 protected:
  virtual void CallNative_SyncNetIapProducts(const std::string& ids) = 0;
  virtual void CallNative_IapBuy(const std::string& productId, const std::string& title,
                                 float priceAmount, bool consumable) = 0;
  virtual void CallNative_IapRestore() = 0;
  virtual void CallNative_IapConsume(const std::string& orderId) = 0;

  // The activity call with a result (CallAndroid<T>); the base logs and
  // answers the kind's empty value.
  virtual NativeValue CallAndroidForResult(const std::string& methodName, const NativeArgs& args,
                                           NativeKind result);

  // The flows' own handlers, run when the native side replies.
  void IapPurchaseHandler(bool result, const std::string& productId, const std::string& orderId);
  void IapRestoreFinishedHandler();
  void IapConsumeHandler(bool result);

  bool mIsTapticImpactOpened = true;

 private:
  host::Sequence DoRequestRemoteParams();
  void SendSystemInfo();
  void RegisterReplyHandlers();
  void AttachServices();
  void EnsureIapRows();
  void IapRestoredHandler(const std::string& id, const std::string& orderId);
  void IapRestoreFailedHandler();

  int mNextRequestRemoteParamsTime = 2;
  std::unique_ptr<host::Json> mRemoteJsonData;
  host::HttpRequestId remoteRequest_ = 0;

  EventIapBuy _purchasedCallback;
  EventIapRestore _restoreCallback;
  std::vector<std::string> _restoreIds;
  std::vector<std::string> _restoreOrderIds;
  BoolCallback _consumeResultCallback;
  bool mIapProdcutDataDirty = true;
  std::unique_ptr<host::Json> mIapProductData;
  std::vector<IapProduct> mIapProdcuts;
  std::map<std::string, IapProduct> mIapProdcutsMap;
  ResultCallback _loginCallback;

  // Subscriptions of the flows' own handlers, so none is ever doubled.
  Event<>::Id purchaseSubscription_ = 0;
  Event<>::Id restoredSubscription_ = 0;
  Event<>::Id restoreFailedSubscription_ = 0;
  Event<>::Id restoreFinishedSubscription_ = 0;
  Event<>::Id consumeSubscription_ = 0;
  Event<>::Id loginSucceedSubscription_ = 0;
  Event<>::Id loginFailedSubscription_ = 0;

  host::Handle<host::Component> crossPromotion_;
  std::shared_ptr<host::ui::Texture> mAppIcon;
};

namespace nubo_detail {
template <class T>
constexpr NativeKind KindOf();
template <>
constexpr NativeKind KindOf<std::string>() {
  return NativeKind::Text;
}
template <>
constexpr NativeKind KindOf<bool>() {
  return NativeKind::Bool;
}
template <>
constexpr NativeKind KindOf<float>() {
  return NativeKind::Float;
}
template <>
constexpr NativeKind KindOf<double>() {
  return NativeKind::Double;
}
template <>
constexpr NativeKind KindOf<std::int32_t>() {
  return NativeKind::Int;
}
template <>
constexpr NativeKind KindOf<std::int64_t>() {
  return NativeKind::Long;
}
}  // namespace nubo_detail

template <class T>
T NuboApplication::CallAndroid(const std::string& methodName, const NativeArgs& args) {
  NativeValue value = CallAndroidForResult(methodName, args, nubo_detail::KindOf<T>());
  if (auto* v = std::get_if<T>(&value)) return *v;
  return T{};
}
