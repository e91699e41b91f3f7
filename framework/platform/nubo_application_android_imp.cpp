#include "framework/platform/nubo_application_android_imp.h"

#include <nlohmann/json.hpp>

#include "host/engine.h"
#include "host/event_log.h"
#include "host/log.h"

namespace {

NativeBridgeFactory& FactorySlot() {
  static NativeBridgeFactory factory;
  return factory;
}

constexpr const char* kIncentivizedCompletion = "onShowIncentivizedAdCompleted";

using Json = nlohmann::ordered_json;

// The desktop stand-in when no bridge is bound, with the call written to the
// engine's journal ("native" calls, "analytics" events) for event files and
// scripts; null on the phone.
NuboApplicationStandaloneImp* Journaled(
    const std::unique_ptr<NuboApplicationStandaloneImp>& desktop, const char* kind,
    const char* operation, Json params = Json::object()) {
  if (!desktop) return nullptr;
  if (auto* engine = host::Engine::Instance(); engine && engine->events().listening())
    engine->events().Emit(kind, operation, std::move(params));
  return desktop.get();
}

NuboApplicationStandaloneImp* Native(const std::unique_ptr<NuboApplicationStandaloneImp>& desktop,
                                     const char* operation, Json params = Json::object()) {
  return Journaled(desktop, "native", operation, std::move(params));
}

Json JournalValue(const NativeValue& value) {
  return std::visit([](const auto& v) { return Json(v); }, value);
}

Json JournalParams(const AnalyticsParams& parameters) {
  Json params = Json::object();
  for (const auto& [key, value] : parameters) params[key] = JournalValue(value);
  return params;
}

}  // namespace

void NuboApplicationAndroidImp::SetNativeBridgeFactory(NativeBridgeFactory factory) {
  FactorySlot() = std::move(factory);
}

NuboApplicationAndroidImp::NuboApplicationAndroidImp(const NuboApplicationAndroidImp& other)
    : NuboApplication(other) {}

NuboApplicationAndroidImp::~NuboApplicationAndroidImp() = default;

void NuboApplicationAndroidImp::OnWake() {
  if (auto& factory = FactorySlot()) mJavaClassUBridge = factory(sUBridgeAndroidJavaClassName);
  if (mJavaClassUBridge) {
    mJavaClassAppActivity = mJavaClassUBridge->CallStaticObject("GetAppActivity", {});
    if (!mJavaClassAppActivity) host::Log::Warning("the native bridge gave no activity object");
  } else {
    host::Log::Info("no native bridge: the desktop implementation serves the platform");
    desktop_ = std::make_unique<NuboApplicationStandaloneImp>();
    desktop_->settings = settings;
  }
  RegisterMethod(kIncentivizedCompletion, [this](const std::string&) { CompleteIncentivized(); });
  NuboApplication::OnWake();
}

// --- Calls on the bridge class ------------------------------------------------------

bool NuboApplicationAndroidImp::RequireBridge(std::string_view method) const {
  if (mJavaClassUBridge) return true;
  host::Log::Error("native call " + std::string(method) + " before the facade started");
  return false;
}

void NuboApplicationAndroidImp::CallStatic(std::string_view method, const NativeArgs& args) {
  if (RequireBridge(method)) mJavaClassUBridge->CallStatic(method, args, NativeKind::Void);
}

bool NuboApplicationAndroidImp::CallStaticBool(std::string_view method, const NativeArgs& args) {
  if (!RequireBridge(method)) return false;
  auto value = mJavaClassUBridge->CallStatic(method, args, NativeKind::Bool);
  auto* b = std::get_if<bool>(&value);
  return b && *b;
}

std::optional<std::string> NuboApplicationAndroidImp::CallStaticText(std::string_view method,
                                                                     const NativeArgs& args) {
  if (!RequireBridge(method)) return std::nullopt;
  auto value = mJavaClassUBridge->CallStatic(method, args, NativeKind::Text);
  if (auto* text = std::get_if<std::string>(&value)) return *text;
  return std::nullopt;
}

// --- Channel and ads ----------------------------------------------------------------

NuboApplication::Channel NuboApplicationAndroidImp::channel() {
  if (desktop_) return desktop_->channel();
  if (mChannel == Channel::none)
    mChannel = ParseChannel(CallStaticText("GetChannel").value_or(""), true);
  return mChannel;
}

void NuboApplicationAndroidImp::ManuallyInitializeAds(AdsType adsType) {
  if (desktop_) desktop_->ManuallyInitializeAds(adsType);
}

void NuboApplicationAndroidImp::ShowAdDebugger() {
  if (auto* d = Native(desktop_, "ShowAdDebugger")) return d->ShowAdDebugger();
  CallStatic("ShowAdDebugger");
}

void NuboApplicationAndroidImp::ShowBanner(bool isTop, const std::string& tag) {
  if (auto* d = Native(desktop_, "ShowBanner", {{"isTop", isTop}, {"tag", tag}}))
    return d->ShowBanner(isTop, tag);
  if (AdsDisable() || !CanAdsByRemote) return;
  CallStatic("ShowBanner", {isTop, tag});
}

void NuboApplicationAndroidImp::ShowBanner(bool isTop) {
  if (desktop_) return desktop_->ShowBanner(isTop);
  ShowBanner(isTop, "Banner");
}

void NuboApplicationAndroidImp::HideBanner() {
  if (auto* d = Native(desktop_, "HideBanner")) return d->HideBanner();
  CallStatic("HideBanner");
}

void NuboApplicationAndroidImp::SetBannerVisible(bool visible) {
  if (auto* d = Native(desktop_, "SetBannerVisible", {{"visible", visible}}))
    return d->SetBannerVisible(visible);
  CallStatic("SetBannerVisible", {visible});
}

bool NuboApplicationAndroidImp::IsBannerVisible() {
  return desktop_ ? desktop_->IsBannerVisible() : false;
}

int NuboApplicationAndroidImp::GetBannerHeight() {
  return desktop_ ? desktop_->GetBannerHeight() : 0;
}

void NuboApplicationAndroidImp::ShowInterstitialAd(Callback completed) {
  if (auto* d = Native(desktop_, "ShowInterstitialAd"))
    return d->ShowInterstitialAd(std::move(completed));
  ShowInterstitialAdForTag("Interstitial", std::move(completed));
}

void NuboApplicationAndroidImp::ShowInterstitialAd() {
  if (auto* d = Native(desktop_, "ShowInterstitialAd")) return d->ShowInterstitialAd();
  ShowInterstitialAdForTag("Interstitial");
}

void NuboApplicationAndroidImp::ShowInterstitialAdForTag(const std::string& tag,
                                                         Callback completed) {
  if (auto* d = Native(desktop_, "ShowInterstitialAdForTag", {{"tag", tag}}))
    return d->ShowInterstitialAdForTag(tag, std::move(completed));
  if (!IsInterstitialAdAvailableForTag(tag)) {
    if (completed) completed();
    return;
  }
  onDidHideAd.Unsubscribe(interstitialCloseSubscription_);
  interstitialCloseSubscription_ = onDidHideAd.Subscribe([this] { OnInterstitialClosed(); });
  _lastCompleteInterstitialAdCallback = std::move(completed);
  CallStatic("ShowInterstitialAdForTag", {tag});
}

void NuboApplicationAndroidImp::ShowInterstitialAdForTag(const std::string& tag) {
  if (auto* d = Native(desktop_, "ShowInterstitialAdForTag", {{"tag", tag}}))
    return d->ShowInterstitialAdForTag(tag);
  ShowInterstitialAdForTag(tag, Callback());
}

void NuboApplicationAndroidImp::OnInterstitialClosed() {
  onDidHideAd.Unsubscribe(interstitialCloseSubscription_);
  interstitialCloseSubscription_ = 0;
  auto callback = std::exchange(_lastCompleteInterstitialAdCallback, nullptr);
  if (callback) callback();
}

bool NuboApplicationAndroidImp::IsInterstitialAdAvailable() {
  if (desktop_) return desktop_->IsInterstitialAdAvailable();
  return IsInterstitialAdAvailableForTag("Interstitial");
}

bool NuboApplicationAndroidImp::IsInterstitialAdAvailableForTag(const std::string& tag) {
  if (desktop_) return desktop_->IsInterstitialAdAvailableForTag(tag);
  if (AdsDisable() || !CanAdsByRemote) return false;
  return CallStaticBool("IsInterstitialAdAvailableForTag", {tag});
}

void NuboApplicationAndroidImp::ShowIncentivizedAd(BoolCallback completed,
                                                   float maxWaitingtimeForRewards) {
  if (auto* d = Native(desktop_, "ShowIncentivizedAd"))
    return d->ShowIncentivizedAd(std::move(completed), maxWaitingtimeForRewards);
  ShowIncentivizedAdForTag("Incentivized", std::move(completed), maxWaitingtimeForRewards);
}

void NuboApplicationAndroidImp::ShowIncentivizedAd(BoolCallback completed) {
  if (auto* d = Native(desktop_, "ShowIncentivizedAd"))
    return d->ShowIncentivizedAd(std::move(completed));
  ShowIncentivizedAdForTag("Incentivized", std::move(completed));
}

void NuboApplicationAndroidImp::ShowIncentivizedAdForTag(const std::string& tag,
                                                         BoolCallback completed) {
  if (auto* d = Native(desktop_, "ShowIncentivizedAdForTag", {{"tag", tag}}))
    return d->ShowIncentivizedAdForTag(tag, std::move(completed));
  ShowIncentivizedAdForTag(tag, std::move(completed), 2);
}

void NuboApplicationAndroidImp::ShowIncentivizedAdForTag(const std::string& tag,
                                                         BoolCallback completed,
                                                         float maxWaitingtimeForRewards) {
  if (auto* d = Native(desktop_, "ShowIncentivizedAdForTag", {{"tag", tag}}))
    return d->ShowIncentivizedAdForTag(tag, std::move(completed), maxWaitingtimeForRewards);
  _DelayCompleted = maxWaitingtimeForRewards;
  _lastCompleteIncentivizedADCallback = std::move(completed);
  onDidHideAd.Unsubscribe(rewardCloseSubscription_);
  rewardCloseSubscription_ = onDidHideAd.Subscribe([this] { OnIncentivizedClosed(); });
  onDidCompleteAdRewards.Unsubscribe(rewardGrantedSubscription_);
  rewardGrantedSubscription_ = onDidCompleteAdRewards.Subscribe([this] { OnIncentivizedResult(); });
  onDidCompleteAdRewardsFailed.Unsubscribe(rewardFailedSubscription_);
  rewardFailedSubscription_ =
      onDidCompleteAdRewardsFailed.Subscribe([this] { OnIncentivizedResult(); });
  CancelInvoke(kIncentivizedCompletion);
  CallStatic("ShowIncentivizedAdForTag", {tag});
}

void NuboApplicationAndroidImp::OnIncentivizedResult() {
  if (IsInvoking(kIncentivizedCompletion)) {
    CancelInvoke(kIncentivizedCompletion);
    CompleteIncentivized();
  } else {
    _DelayCompleted = 0;
  }
}

void NuboApplicationAndroidImp::OnIncentivizedClosed() {
  if (_DelayCompleted > 0) {
    Invoke(kIncentivizedCompletion, _DelayCompleted);
  } else {
    CompleteIncentivized();
  }
}

void NuboApplicationAndroidImp::CompleteIncentivized() {
  onDidHideAd.Unsubscribe(rewardCloseSubscription_);
  onDidCompleteAdRewards.Unsubscribe(rewardGrantedSubscription_);
  onDidCompleteAdRewardsFailed.Unsubscribe(rewardFailedSubscription_);
  rewardCloseSubscription_ = rewardGrantedSubscription_ = rewardFailedSubscription_ = 0;
  auto callback = std::exchange(_lastCompleteIncentivizedADCallback, nullptr);
  if (callback) callback(HasGettedADRewards);
}

bool NuboApplicationAndroidImp::IsIncentivizedAdAvailable() {
  if (desktop_) return desktop_->IsIncentivizedAdAvailable();
  return IsIncentivizedAdAvailableForTag("Incentivized");
}

bool NuboApplicationAndroidImp::IsIncentivizedAdAvailableForTag(const std::string& tag) {
  if (desktop_) return desktop_->IsIncentivizedAdAvailableForTag(tag);
  if (!CanAdsByRemote) return false;
  return CallStaticBool("IsIncentivizedAdAvailableForTag", {tag});
}

bool NuboApplicationAndroidImp::IsNativeAdReady() {
  if (desktop_) return desktop_->IsNativeAdReady();
  if (AdsDisable() || !CanAdsByRemote) return false;
  return CallStaticBool("IsNativeAdReady");
}

void NuboApplicationAndroidImp::ShowNativeAd(int pixelY) {
  if (auto* d = Native(desktop_, "ShowNativeAd", {{"pixelY", pixelY}}))
    return d->ShowNativeAd(pixelY);
  ShowNativeAd("NativeAd", pixelY);
}

void NuboApplicationAndroidImp::ShowNativeAd(const std::string& tag, int pixelY) {
  if (auto* d = Native(desktop_, "ShowNativeAd", {{"tag", tag}, {"pixelY", pixelY}}))
    return d->ShowNativeAd(tag, pixelY);
  CallStatic("ShowNativeAd", {tag, std::int32_t{pixelY}});
}

void NuboApplicationAndroidImp::HideNativeAd() {
  if (auto* d = Native(desktop_, "HideNativeAd")) return d->HideNativeAd();
  CallStatic("HideNativeAd");
}

// --- Other platform services ----------------------------------------------------------

void NuboApplicationAndroidImp::SendEmail(const std::string& subject, const std::string& recipients,
                                          const std::string& emailBody) {
  if (auto* d = Native(desktop_, "SendEmail", {{"subject", subject}, {"recipients", recipients}}))
    return d->SendEmail(subject, recipients, emailBody);
  CallStatic("SendEmail", {subject, recipients, emailBody});
}

void NuboApplicationAndroidImp::SetKeyValue2NativeCode(const std::string& key,
                                                       const std::string& value) {
  if (auto* d = Native(desktop_, "SetKeyValue2NativeCode", {{"key", key}, {"value", value}}))
    return d->SetKeyValue2NativeCode(key, value);
  CallStatic("SetKeyValue2NativeCode", {key, value});
}

std::optional<std::string> NuboApplicationAndroidImp::GetKeyValueFromNativeCode(
    const std::string& key) {
  if (desktop_) return desktop_->GetKeyValueFromNativeCode(key);
  return CallStaticText("GetKeyValueFromNativeCode", {key});
}

void NuboApplicationAndroidImp::QuitApp() {
  if (auto* d = Native(desktop_, "QuitApp")) return d->QuitApp();
  CallStatic("QuitApp");
}

void NuboApplicationAndroidImp::RateByUrl() {
  if (auto* d = Native(desktop_, "RateByUrl")) return d->RateByUrl();
  CallStatic("RateByUrl");
}

void NuboApplicationAndroidImp::RateInGame() {
  if (auto* d = Native(desktop_, "RateInGame")) return d->RateInGame();
  host::Log::Info("未提供内评价");
}

bool NuboApplicationAndroidImp::CanRateInGame() {
  return desktop_ ? desktop_->CanRateInGame() : false;
}

void NuboApplicationAndroidImp::TapticImpact(TapticImpactType tapticImpactType) {
  if (auto* d =
          Native(desktop_, "TapticImpact", {{"type", TapticImpactTypeName(tapticImpactType)}}))
    return d->TapticImpact(tapticImpactType);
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
  if (auto* d = Native(desktop_, "Share",
                       {{"text", text.value_or("")}, {"imagePath", imagePath.value_or("")}}))
    return d->Share(text, imagePath);
  auto box = [](const std::optional<std::string>& s) -> NativeValue {
    if (s) return *s;
    return nullptr;
  };
  CallStatic("Share", {box(text), box(imagePath)});
}

void NuboApplicationAndroidImp::AnalyticsCustomWithEventToken(const std::string& eventName,
                                                              const std::string& eventToken) {
  if (auto* d = Journaled(desktop_, "analytics", eventName.c_str(), {{"eventToken", eventToken}}))
    return d->AnalyticsCustomWithEventToken(eventName, eventToken);
  AnalyticsCustom(eventName);
  CallStatic("AnalyticsCustomWithEventToken", {eventName, eventToken});
}

void NuboApplicationAndroidImp::AnalyticsCustomSingleParam(const std::string& eventName,
                                                           const NativeValue& parameter) {
  if (auto* d =
          Journaled(desktop_, "analytics", eventName.c_str(), {{"value", JournalValue(parameter)}}))
    return d->AnalyticsCustomSingleParam(eventName, parameter);
  CallStatic("AnalyticsCustomSingleParam", {eventName, NativeValueText(parameter)});
}

void NuboApplicationAndroidImp::AnalyticsCustom(const std::string& eventName,
                                                const AnalyticsParams& parameters) {
  if (auto* d = Journaled(desktop_, "analytics", eventName.c_str(), JournalParams(parameters)))
    return d->AnalyticsCustom(eventName, parameters);
  CallStatic("AnalyticsCustom", {eventName, NativeParamString(parameters)});
}

void NuboApplicationAndroidImp::AnalyticsCustom(const std::string& eventName,
                                                const std::string& key, const NativeValue& value) {
  if (auto* d = Journaled(desktop_, "analytics", eventName.c_str(), {{key, JournalValue(value)}}))
    return d->AnalyticsCustom(eventName, key, value);
  AnalyticsCustom(eventName, AnalyticsParams{{key, value}});
}

void NuboApplicationAndroidImp::AnalyticsCustom(const std::string& eventName) {
  if (auto* d = Journaled(desktop_, "analytics", eventName.c_str()))
    return d->AnalyticsCustom(eventName);
  CallStatic("AnalyticsCustom", {eventName, nullptr});
}

// Local notifications are not offered on the phone.
void NuboApplicationAndroidImp::RegisterLocalNotification() {
  if (auto* d = Native(desktop_, "RegisterLocalNotification")) d->RegisterLocalNotification();
}

void NuboApplicationAndroidImp::AddLocalNotification(const std::string& notifiText,
                                                     float waitSecond) {
  if (auto* d = Native(desktop_, "AddLocalNotification",
                       {{"text", notifiText}, {"waitSecond", waitSecond}}))
    d->AddLocalNotification(notifiText, waitSecond);
}

void NuboApplicationAndroidImp::ClearAllLocalNotifications() {
  if (auto* d = Native(desktop_, "ClearAllLocalNotifications")) d->ClearAllLocalNotifications();
}

bool NuboApplicationAndroidImp::leaderboardSupported() {
  if (desktop_) return NuboApplication::leaderboardSupported();
  return CallStaticBool("IsLeaderboardSupported");
}

void NuboApplicationAndroidImp::ReportScoreToLeaderboard(std::int64_t score,
                                                         const std::string& boardId) {
  if (desktop_) return NuboApplication::ReportScoreToLeaderboard(score, boardId);
  CallStatic("ReportScoreToLeaderboard", {score, boardId});
}

bool NuboApplicationAndroidImp::ShowLeaderboard() {
  if (desktop_) return NuboApplication::ShowLeaderboard();
  CallStatic("ShowLeaderboard");
  return CallStaticBool("IsLeaderboardSupported");
}

std::string NuboApplicationAndroidImp::appTag() {
  if (desktop_) return desktop_->appTag();
  return CallStaticText("GetTag").value_or("");
}

std::string NuboApplicationAndroidImp::udid() {
  if (desktop_) return desktop_->udid();
  return CallStaticText("GetUDID").value_or("");
}

std::string NuboApplicationAndroidImp::deviceInfo() {
  if (desktop_) return desktop_->deviceInfo();
  return CallStaticText("GetDeviceInformation").value_or("");
}

bool NuboApplicationAndroidImp::debug() {
  if (desktop_) return desktop_->debug();
  return CallStaticBool("IsDebug");
}

void NuboApplicationAndroidImp::Login() {
  if (Native(desktop_, "Login")) return NuboApplication::Login();
  CallStatic("Login");
  auto* client = crossPromotion();
  if (!client) {
    host::Log::Warning("Login: no cross-promotion client to set up");
    return;
  }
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
        if (self) self->SetBannerVisible(!shown);
      });
}

void NuboApplicationAndroidImp::WriteText2Pasteboard(const std::string& text) {
  if (auto* d = Native(desktop_, "WriteText2Pasteboard", {{"text", text}}))
    return d->WriteText2Pasteboard(text);
  CallStatic("WritePasteboard", {text});
}

void NuboApplicationAndroidImp::SaveAppIcon2Png(const std::string& filepath) {
  if (auto* d = Native(desktop_, "SaveAppIcon2Png", {{"path", filepath}}))
    return d->SaveAppIcon2Png(filepath);
  CallStatic("SaveAppIcon2Png", {filepath});
}

void NuboApplicationAndroidImp::CallAndroid(const std::string& methodName, const NativeArgs& args) {
  if (Native(desktop_, "CallAndroid", {{"method", methodName}}))
    return NuboApplication::CallAndroid(methodName, args);
  if (!mJavaClassAppActivity) {
    host::Log::Error("CallAndroid " + methodName + ": no activity object");
    return;
  }
  mJavaClassAppActivity->Call(methodName, args, NativeKind::Void);
}

NativeValue NuboApplicationAndroidImp::CallAndroidForResult(const std::string& methodName,
                                                            const NativeArgs& args,
                                                            NativeKind result) {
  if (desktop_) return NuboApplication::CallAndroidForResult(methodName, args, result);
  if (!mJavaClassAppActivity) {
    host::Log::Error("CallAndroid " + methodName + ": no activity object");
    return EmptyNativeValue(result);
  }
  return mJavaClassAppActivity->Call(methodName, args, result);
}

void NuboApplicationAndroidImp::Withdraw(WithdrawWay way, int amount, ResultCallback callback) {
  if (desktop_) return NuboApplication::Withdraw(way, amount, std::move(callback));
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
  if (desktop_) return NuboApplication::InstallApk(filePath);
  CallStatic("InstallApk", {filePath});
}

// --- Purchases ------------------------------------------------------------------------

void NuboApplicationAndroidImp::CallNative_SyncNetIapProducts(const std::string& ids) {
  if (Native(desktop_, "SyncNetIapProducts", {{"ids", ids}})) return;
  CallStatic("SyncNetIapProducts", {ids});
}

void NuboApplicationAndroidImp::CallNative_IapBuy(const std::string& productId,
                                                  const std::string& title, float priceAmount,
                                                  bool consumable) {
  if (Native(desktop_, "IapBuy",
             {{"productId", productId}, {"title", title}, {"price", priceAmount}}))
    return IapPurchaseHandler(true, productId, "");
  CallStatic("RequestBuy", {productId, title, priceAmount, consumable});
}

void NuboApplicationAndroidImp::CallNative_IapRestore() {
  if (Native(desktop_, "IapRestore")) return IapRestoreFinishedHandler();
  CallStatic("RequestRestore");
}

void NuboApplicationAndroidImp::CallNative_IapConsume(const std::string& orderId) {
  if (Native(desktop_, "IapConsume", {{"orderId", orderId}})) {
    auto* engine = host::Engine::Instance();
    return IapConsumeHandler(engine && engine->random().Range(0, 2) == 1);
  }
  CallStatic("RequestConsume", {orderId});
}
