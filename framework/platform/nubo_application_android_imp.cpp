/*
 * Forwards facade operations as named static calls on one bridge object, which OnWake picks: the
 * bound native class, or DesktopBridge when binding gives nothing. CallStatic, CallStaticBool and
 * CallStaticText guard that object and turn a missing or unsuitable answer into nothing, false or
 * nullopt. Ads and withdrawals finish later, so they store the caller's callback, subscribe to the
 * reply events and only then make the native call. When a reply event is raised, its handler takes
 * the stored callback out and runs it. Purchase requests pass straight through, because the base
 * class keeps their callbacks.
 */
#include "framework/platform/nubo_application_android_imp.h"

#include <nlohmann/json.hpp>

#include "framework/platform/desktop_bridge.h"
#include "framework/platform/system_language.h"
#include "host/engine.h"
#include "host/event_log.h"
#include "host/log.h"
#include "host/seam.h"

namespace {

// Registration, scheduling, the pending test and cancelling all find the delayed completion by
// this string, so they must use the same one.
constexpr const char* kIncentivizedCompletion = "onShowIncentivizedAdCompleted";

}  // namespace

// The binder is read in OnWake alone. A facade that is already awake keeps the bridge it has, so
// install the binder before the facade wakes.
void NuboApplicationAndroidImp::SetNativeBridgeBinder(std::shared_ptr<NativeBridgeBinder> binder) {
  host::Seam<NativeBridgeBinder>::Install(std::move(binder));
}

NuboApplicationAndroidImp::~NuboApplicationAndroidImp() = default;

// The order matters. The bridge must exist before it is asked for the activity, and the delayed
// completion must be registered before a rewarded ad can schedule it. The base class wakes last,
// so whatever it does there already finds a bridge in place.
void NuboApplicationAndroidImp::OnWake() {
  if (auto* binder = host::Seam<NativeBridgeBinder>::Get()) mJavaClassUBridge = binder->Bind(sUBridgeAndroidJavaClassName);
  // Recorded before DesktopBridge fills the pointer. Taken afterwards, the test would be true in
  // both cases and nativeBridgeBound() could not tell them apart.
  nativeBridgeBound_ = mJavaClassUBridge != nullptr;
  if (!nativeBridgeBound_) {
    host::Log::Info("no native bridge: the desktop stand-in answers the platform");
    mJavaClassUBridge = std::make_unique<DesktopBridge>(settings.identifier);
  }
  mJavaClassAppActivity = mJavaClassUBridge->CallStaticObject("GetAppActivity", {});
  // Only a warning, because the static calls go through the bridge class. CallAndroid and
  // CallAndroidForResult are the ones that need the activity, and they test for it themselves.
  if (!mJavaClassAppActivity) host::Log::Warning("the native bridge gave no activity object");
  // Runs when the wait after a closed rewarded ad ends without a reward reply. The argument of the
  // registered method is not used.
  RegisterMethod(kIncentivizedCompletion, [this](const std::string&) { CompleteIncentivized(); });
  NuboApplication::OnWake();
}

// --- Calls on the bridge class ------------------------------------------------------

bool NuboApplicationAndroidImp::RequireBridge(std::string_view method) const {
  // Empty until OnWake, which fills it in either case. A call made earlier is logged with its
  // method name and dropped, instead of dereferencing null.
  if (mJavaClassUBridge) return true;
  host::Log::Error("native call " + std::string(method) + " before the facade started");
  return false;
}

// The caller gets no sign of a dropped call and no return value, so operations with an outcome
// report it through the reply events instead.
void NuboApplicationAndroidImp::CallStatic(std::string_view method, const NativeArgs& args) {
  if (RequireBridge(method)) mJavaClassUBridge->CallStatic(method, args, NativeKind::Void);
}

bool NuboApplicationAndroidImp::CallStaticBool(std::string_view method, const NativeArgs& args) {
  if (!RequireBridge(method)) return false;
  auto value = mJavaClassUBridge->CallStatic(method, args, NativeKind::Bool);
  // get_if gives null when the reply holds another type, so such a reply counts as false, where
  // std::get would throw.
  auto* b = std::get_if<bool>(&value);
  return b && *b;
}

// nullopt stands for no bridge or a reply that is not text, while an empty string is passed on as
// a real answer. GetKeyValueFromNativeCode keeps that difference; callers that use value_or give
// it up.
std::optional<std::string> NuboApplicationAndroidImp::CallStaticText(std::string_view method,
                                                                     const NativeArgs& args) {
  if (!RequireBridge(method)) return std::nullopt;
  auto value = mJavaClassUBridge->CallStatic(method, args, NativeKind::Text);
  if (auto* text = std::get_if<std::string>(&value)) return *text;
  return std::nullopt;
}

// --- Channel and ads ----------------------------------------------------------------

NuboApplication::Channel NuboApplicationAndroidImp::channel() {
  // A recognised channel is kept for the life of the object. While parsing yields Channel::none
  // the field still counts as unset, so the next call asks the native side again.
  if (mChannel == Channel::none)
    mChannel = ParseChannel(CallStaticText("GetChannel").value_or(""), true);
  return mChannel;
}

void NuboApplicationAndroidImp::ManuallyInitializeAds(AdsType) {}

void NuboApplicationAndroidImp::ShowAdDebugger() {
  CallStatic("ShowAdDebugger");
}

void NuboApplicationAndroidImp::ShowBanner(bool isTop, const std::string& tag) {
  // These switches hold back showing only. HideBanner does not test them, so a banner already on
  // screen can still be taken down after ads are turned off.
  if (AdsDisable() || !CanAdsByRemote) return;
  CallStatic("ShowBanner", {isTop, tag});
}

void NuboApplicationAndroidImp::ShowBanner(bool isTop) {
  ShowBanner(isTop, "Banner");
}

void NuboApplicationAndroidImp::HideBanner() {
  CallStatic("HideBanner");
}

void NuboApplicationAndroidImp::SetBannerVisible(bool visible) {
  CallStatic("SetBannerVisible", {visible});
}

bool NuboApplicationAndroidImp::IsBannerVisible() {
  return false;
}

int NuboApplicationAndroidImp::GetBannerHeight() {
  return 0;
}

void NuboApplicationAndroidImp::ShowInterstitialAd(Callback completed) {
  ShowInterstitialAdForTag("Interstitial", std::move(completed));
}

void NuboApplicationAndroidImp::ShowInterstitialAd() {
  ShowInterstitialAdForTag("Interstitial");
}

// With no ad available the callback runs at once, inside this call, so a flow that waits for it
// continues just as after a closed ad. Otherwise OnInterstitialClosed runs it. A second call
// before the close replaces the stored callback, and the earlier one is dropped.
void NuboApplicationAndroidImp::ShowInterstitialAdForTag(const std::string& tag,
                                                         Callback completed) {
  if (!IsInterstitialAdAvailableForTag(tag)) {
    if (completed) completed();
    return;
  }
  // Dropping the earlier listener keeps a single one, so one close event does not run the handler
  // twice.
  onDidHideAd.Unsubscribe(interstitialCloseSubscription_);
  interstitialCloseSubscription_ = onDidHideAd.Subscribe([this] { OnInterstitialClosed(); });
  _lastCompleteInterstitialAdCallback = std::move(completed);
  // Comes last, so that a close event raised during the native call already finds the listener and
  // the callback.
  CallStatic("ShowInterstitialAdForTag", {tag});
}

void NuboApplicationAndroidImp::ShowInterstitialAdForTag(const std::string& tag) {
  ShowInterstitialAdForTag(tag, Callback());
}

void NuboApplicationAndroidImp::OnInterstitialClosed() {
  // The state is cleared before the callback runs because the callback may show the next ad.
  // Clearing it afterwards would wipe out the subscription and callback that ad had just stored.
  onDidHideAd.Unsubscribe(interstitialCloseSubscription_);
  interstitialCloseSubscription_ = 0;
  auto callback = std::exchange(_lastCompleteInterstitialAdCallback, nullptr);
  if (callback) callback();
}

bool NuboApplicationAndroidImp::IsInterstitialAdAvailable() {
  return IsInterstitialAdAvailableForTag("Interstitial");
}

bool NuboApplicationAndroidImp::IsInterstitialAdAvailableForTag(const std::string& tag) {
  // ShowInterstitialAdForTag relies on this test too, so switched-off ads end there in the
  // immediate callback.
  if (AdsDisable() || !CanAdsByRemote) return false;
  return CallStaticBool("IsInterstitialAdAvailableForTag", {tag});
}

void NuboApplicationAndroidImp::ShowIncentivizedAd(BoolCallback completed,
                                                   float maxWaitingtimeForRewards) {
  ShowIncentivizedAdForTag("Incentivized", std::move(completed), maxWaitingtimeForRewards);
}

void NuboApplicationAndroidImp::ShowIncentivizedAd(BoolCallback completed) {
  ShowIncentivizedAdForTag("Incentivized", std::move(completed));
}

void NuboApplicationAndroidImp::ShowIncentivizedAdForTag(const std::string& tag,
                                                         BoolCallback completed) {
  ShowIncentivizedAdForTag(tag, std::move(completed), 2);
}

// The close and the reward reply may come in either order. Take a wait of 2. Close first:
// OnIncentivizedClosed schedules the completion 2 later, and a reply before then cancels it and
// completes at once. Reply first: OnIncentivizedResult sets the wait to 0, so the later close
// completes immediately. With no reply at all, the scheduled call completes.
void NuboApplicationAndroidImp::ShowIncentivizedAdForTag(const std::string& tag,
                                                         BoolCallback completed,
                                                         float maxWaitingtimeForRewards) {
  _DelayCompleted = maxWaitingtimeForRewards;
  _lastCompleteIncentivizedADCallback = std::move(completed);
  onDidHideAd.Unsubscribe(rewardCloseSubscription_);
  rewardCloseSubscription_ = onDidHideAd.Subscribe([this] { OnIncentivizedClosed(); });
  onDidCompleteAdRewards.Unsubscribe(rewardGrantedSubscription_);
  rewardGrantedSubscription_ = onDidCompleteAdRewards.Subscribe([this] { OnIncentivizedResult(); });
  onDidCompleteAdRewardsFailed.Unsubscribe(rewardFailedSubscription_);
  rewardFailedSubscription_ =
      onDidCompleteAdRewardsFailed.Subscribe([this] { OnIncentivizedResult(); });
  // A completion still scheduled by an earlier ad would otherwise fire during this one and end it
  // early, using up the new callback.
  CancelInvoke(kIncentivizedCompletion);
  CallStatic("ShowIncentivizedAdForTag", {tag});
}

// Granted and failed replies share this handler, since CompleteIncentivized reads the outcome from
// HasGettedADRewards. A scheduled completion shows that the ad has already closed.
void NuboApplicationAndroidImp::OnIncentivizedResult() {
  if (IsInvoking(kIncentivizedCompletion)) {
    CancelInvoke(kIncentivizedCompletion);
    CompleteIncentivized();
  } else {
    _DelayCompleted = 0;
  }
}

void NuboApplicationAndroidImp::OnIncentivizedClosed() {
  // Zero means that the reply came before the close or that the caller asked for no wait.
  if (_DelayCompleted > 0) {
    Invoke(kIncentivizedCompletion, _DelayCompleted);
  } else {
    CompleteIncentivized();
  }
}

void NuboApplicationAndroidImp::CompleteIncentivized() {
  // Reached from the close, from the reply or from the end of the wait. All three subscriptions go
  // together, so a late event cannot complete the same ad again.
  onDidHideAd.Unsubscribe(rewardCloseSubscription_);
  onDidCompleteAdRewards.Unsubscribe(rewardGrantedSubscription_);
  onDidCompleteAdRewardsFailed.Unsubscribe(rewardFailedSubscription_);
  rewardCloseSubscription_ = rewardGrantedSubscription_ = rewardFailedSubscription_ = 0;
  auto callback = std::exchange(_lastCompleteIncentivizedADCallback, nullptr);
  if (callback) callback(HasGettedADRewards);
}

bool NuboApplicationAndroidImp::IsIncentivizedAdAvailable() {
  return IsIncentivizedAdAvailableForTag("Incentivized");
}

bool NuboApplicationAndroidImp::IsIncentivizedAdAvailableForTag(const std::string& tag) {
  // AdsDisable is not consulted here, unlike for banners, interstitials and native ads, so
  // rewarded ads stay on offer while it is true.
  if (!CanAdsByRemote) return false;
  return CallStaticBool("IsIncentivizedAdAvailableForTag", {tag});
}

bool NuboApplicationAndroidImp::IsNativeAdReady() {
  if (AdsDisable() || !CanAdsByRemote) return false;
  return CallStaticBool("IsNativeAdReady");
}

void NuboApplicationAndroidImp::ShowNativeAd(int pixelY) {
  ShowNativeAd("NativeAd", pixelY);
}

void NuboApplicationAndroidImp::ShowNativeAd(const std::string& tag, int pixelY) {
  // The switches are not tested here; IsNativeAdReady does that. The braces pick the 32-bit
  // integer type for the argument and would reject a narrowing conversion at compile time.
  CallStatic("ShowNativeAd", {tag, std::int32_t{pixelY}});
}

void NuboApplicationAndroidImp::HideNativeAd() {
  CallStatic("HideNativeAd");
}

// --- Other platform services ----------------------------------------------------------

void NuboApplicationAndroidImp::SendEmail(const std::string& subject, const std::string& recipients,
                                          const std::string& emailBody) {
  CallStatic("SendEmail", {subject, recipients, emailBody});
}

void NuboApplicationAndroidImp::SetKeyValue2NativeCode(const std::string& key,
                                                       const std::string& value) {
  CallStatic("SetKeyValue2NativeCode", {key, value});
}

std::optional<std::string> NuboApplicationAndroidImp::GetKeyValueFromNativeCode(
    const std::string& key) {
  return CallStaticText("GetKeyValueFromNativeCode", {key});
}

void NuboApplicationAndroidImp::QuitApp() {
  CallStatic("QuitApp");
}

void NuboApplicationAndroidImp::RateByUrl() {
  CallStatic("RateByUrl");
}

void NuboApplicationAndroidImp::RateInGame() {
  // Only logs, in line with CanRateInGame, which answers false. RateByUrl is the rating call that
  // reaches the native side.
  host::Log::Info("未提供内评价");
}

bool NuboApplicationAndroidImp::CanRateInGame() {
  return false;
}

void NuboApplicationAndroidImp::TapticImpact(TapticImpactType tapticImpactType) {
  if (!mIsTapticImpactOpened) return;
  switch (tapticImpactType) {
    case TapticImpactType::Light:
      return CallStatic("TapticImpactLight");
    case TapticImpactType::Medium:
      return CallStatic("TapticImpactMedium");
    case TapticImpactType::Heavy:
      return CallStatic("TapticImpactHeavy");
    case TapticImpactType::None:
      return;
  }
}

void NuboApplicationAndroidImp::Share(const std::optional<std::string>& text,
                                      const std::optional<std::string>& imagePath) {
  // An absent text or image goes over as null, so it stays distinct from an empty string. The
  // return type is spelled out because the two returns have different types, which a lambda cannot
  // deduce.
  auto box = [](const std::optional<std::string>& s) -> NativeValue {
    if (s) return *s;
    return nullptr;
  };
  CallStatic("Share", {box(text), box(imagePath)});
}

void NuboApplicationAndroidImp::AnalyticsCustomWithEventToken(const std::string& eventName,
                                                              const std::string& eventToken) {
  // One call sends two events: the plain one by name, then the one that carries the token.
  AnalyticsCustom(eventName);
  CallStatic("AnalyticsCustomWithEventToken", {eventName, eventToken});
}

void NuboApplicationAndroidImp::AnalyticsCustomSingleParam(const std::string& eventName,
                                                           const NativeValue& parameter) {
  CallStatic("AnalyticsCustomSingleParam", {eventName, NativeValueText(parameter)});
}

void NuboApplicationAndroidImp::AnalyticsCustom(const std::string& eventName,
                                                const AnalyticsParams& parameters) {
  CallStatic("AnalyticsCustom", {eventName, NativeParamString(parameters)});
}

void NuboApplicationAndroidImp::AnalyticsCustom(const std::string& eventName,
                                                const std::string& key, const NativeValue& value) {
  AnalyticsCustom(eventName, AnalyticsParams{{key, value}});
}

void NuboApplicationAndroidImp::AnalyticsCustom(const std::string& eventName) {
  // Null takes the place of the parameter string. The native method of this name thus gets two
  // arguments here as well, as in the overload with parameters.
  CallStatic("AnalyticsCustom", {eventName, nullptr});
}

// Local notifications are not offered on the phone.
void NuboApplicationAndroidImp::RegisterLocalNotification() {}

void NuboApplicationAndroidImp::AddLocalNotification(const std::string&, float) {}

void NuboApplicationAndroidImp::ClearAllLocalNotifications() {}

bool NuboApplicationAndroidImp::leaderboardSupported() {
  return CallStaticBool("IsLeaderboardSupported");
}

void NuboApplicationAndroidImp::ReportScoreToLeaderboard(std::int64_t score,
                                                         const std::string& boardId) {
  CallStatic("ReportScoreToLeaderboard", {score, boardId});
}

bool NuboApplicationAndroidImp::ShowLeaderboard() {
  CallStatic("ShowLeaderboard");
  // Tells whether leaderboards are supported, not whether one opened, as the show request returns
  // nothing.
  return CallStaticBool("IsLeaderboardSupported");
}

std::string NuboApplicationAndroidImp::appTag() {
  return CallStaticText("GetTag").value_or("");
}

std::string NuboApplicationAndroidImp::udid() {
  return CallStaticText("GetUDID").value_or("");
}

std::string NuboApplicationAndroidImp::deviceInfo() {
  return CallStaticText("GetDeviceInformation").value_or("");
}

// The native side answers the device's language tag ("zh-CN", "en-US").
std::string NuboApplicationAndroidImp::systemLanguage() {
  return LanguageOfLocale(CallStaticText("GetSystemLanguage").value_or(""));
}

bool NuboApplicationAndroidImp::debug() {
  return CallStaticBool("IsDebug");
}

// The native login is requested first and does not depend on the cross-promotion client. Without a
// client only the setup below is skipped.
void NuboApplicationAndroidImp::Login() {
  CallStatic("Login");
  auto* client = crossPromotion();
  if (!client) {
    host::Log::Warning("Login: no cross-promotion client to set up");
    return;
  }
  // The client may run these callbacks later, when the facade could be gone, so they hold a handle
  // and test it instead of capturing a bare this.
  host::Handle<NuboApplicationAndroidImp> self(this);
  client->Setup(
      deviceInfo(), appIcon(),
      [self](const std::string& appid) {
        if (self) self->PresentStoreProductView(appid);
      },
      [self](const std::string& filePath) {
        if (self) self->InstallApk(filePath);
      },
      [self](bool shown) {
        // The banner gives way to the promotion: shown as true hides it, false brings it back.
        if (self) self->SetBannerVisible(!shown);
      });
}

void NuboApplicationAndroidImp::WriteText2Pasteboard(const std::string& text) {
  CallStatic("WritePasteboard", {text});
}

void NuboApplicationAndroidImp::SaveAppIcon2Png(const std::string& filepath) {
  CallStatic("SaveAppIcon2Png", {filepath});
}

void NuboApplicationAndroidImp::CallAndroid(const std::string& methodName, const NativeArgs& args) {
  if (!mJavaClassAppActivity) {
    host::Log::Error("CallAndroid " + methodName + ": no activity object");
    return;
  }
  mJavaClassAppActivity->Call(methodName, args, NativeKind::Void);
}

NativeValue NuboApplicationAndroidImp::CallAndroidForResult(const std::string& methodName,
                                                            const NativeArgs& args,
                                                            NativeKind result) {
  if (!mJavaClassAppActivity) {
    host::Log::Error("CallAndroid " + methodName + ": no activity object");
    // The fallback is made for the kind asked for, so the caller can read it as it would read a
    // real answer.
    return EmptyNativeValue(result);
  }
  return mJavaClassAppActivity->Call(methodName, args, result);
}

// The first reply takes the callback out of _WithdrawCallback, so it runs at most once, and a
// listener left from the other outcome finds nothing to run. Failure passes on the native message,
// success the fixed text "succeed". A new call drops both old listeners before it subscribes
// again.
void NuboApplicationAndroidImp::Withdraw(WithdrawWay way, int amount, ResultCallback callback) {
  _WithdrawCallback = std::move(callback);
  onWithdrawFailed.Unsubscribe(withdrawFailedSubscription_);
  withdrawFailedSubscription_ = onWithdrawFailed.Subscribe([this](const std::string& message) {
    onWithdrawFailed.Unsubscribe(withdrawFailedSubscription_);
    auto callback = std::exchange(_WithdrawCallback, nullptr);
    if (callback) callback(false, message);
  });
  onWithdrawSucceed.Unsubscribe(withdrawSucceedSubscription_);
  withdrawSucceedSubscription_ = onWithdrawSucceed.Subscribe([this] {
    onWithdrawSucceed.Unsubscribe(withdrawSucceedSubscription_);
    auto callback = std::exchange(_WithdrawCallback, nullptr);
    if (callback) callback(true, "succeed");
  });
  CallStatic("Withdraw", {static_cast<std::int32_t>(way), std::int32_t{amount}});
}

void NuboApplicationAndroidImp::InstallApk(const std::string& filePath) {
  CallStatic("InstallApk", {filePath});
}

// --- Purchases ------------------------------------------------------------------------

void NuboApplicationAndroidImp::CallNative_SyncNetIapProducts(const std::string& ids) {
  CallStatic("SyncNetIapProducts", {ids});
}

// Sends the request and returns. By then IapBuy in the base class has stored the callback and
// subscribed to the purchase event, so purchases have to start there.
void NuboApplicationAndroidImp::CallNative_IapBuy(const std::string& productId,
                                                  const std::string& title, float priceAmount,
                                                  bool consumable) {
  CallStatic("RequestBuy", {productId, title, priceAmount, consumable});
}

void NuboApplicationAndroidImp::CallNative_IapRestore() {
  CallStatic("RequestRestore");
}

void NuboApplicationAndroidImp::CallNative_IapConsume(const std::string& orderId) {
  CallStatic("RequestConsume", {orderId});
}
