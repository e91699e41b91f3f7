/*
 * Answers platform calls inside the process, mostly with a log line, and runs any completion
 * callback before the call returns. Short ad overloads lead into the fuller ones, so callbacks are
 * fired in a few places only. The AdsDisable() switch of the base class gates banners and the
 * availability of interstitial and native ads, but not rewarded ads. Purchase hooks reply through
 * the base class's handlers, where a native store's answer would also arrive. Settings are read
 * from the engine's preferences on each call, and without an engine the defaults apply.
 */
#include "framework/platform/nubo_application_standalone_imp.h"

#include "framework/platform/system_info.h"
#include "host/desktop/system_services.h"
#include "host/engine.h"
#include "host/log.h"

namespace {

// Null when no engine runs, so callers must check it. The preferences belong to the engine; fetch
// them per call rather than keeping the pointer.
host::Prefs* Preferences() {
  auto* engine = host::Engine::Instance();
  return engine ? &engine->prefs() : nullptr;
}

}  // namespace

// Without an engine the answer is a steady false, which makes ads unavailable and consumption
// fail.
bool NuboApplicationStandaloneImp::CoinFlip() {
  auto* engine = host::Engine::Instance();
  return engine && engine->random().Range(0, 2) == 1;
}

// The default covers a missing engine or preference. A stored name that matches no channel becomes
// none instead, and the false makes letter case count.
NuboApplication::Channel NuboApplicationStandaloneImp::channel() {
  auto* prefs = Preferences();
  std::string name = prefs ? prefs->GetString("channel", "ios_appstore") : "ios_appstore";
  return ParseChannel(name, false);
}

void NuboApplicationStandaloneImp::ManuallyInitializeAds(AdsType adsType) {
  host::Log::Info(std::string("手动初始化广告: ") + AdsTypeName(adsType));
}

void NuboApplicationStandaloneImp::ShowAdDebugger() {
  host::Log::Info("显示广告调试框!");
}

// Position and tag have no effect here; with ads disabled the call leaves no log line.
void NuboApplicationStandaloneImp::ShowBanner(bool isTop, const std::string& tag) {
  if (!AdsDisable()) host::Log::Info("ShowBanner");
}

void NuboApplicationStandaloneImp::ShowBanner(bool isTop) {
  ShowBanner(isTop, "banner");
}

void NuboApplicationStandaloneImp::HideBanner() {
  host::Log::Info("HideBanner");
}

void NuboApplicationStandaloneImp::SetBannerVisible(bool visible) {
  host::Log::Info(std::string("SetBannerVisible =>") + (visible ? "True" : "False"));
}

// Follows the ads switch alone, so it does not change with ShowBanner, HideBanner or
// SetBannerVisible.
bool NuboApplicationStandaloneImp::IsBannerVisible() {
  return !AdsDisable();
}

int NuboApplicationStandaloneImp::GetBannerHeight() {
  return 100;
}

// Asks neither the switch nor the availability: a caller that passes a callback gets it called
// exactly once. The check allows the empty callback that the short overload hands in.
void NuboApplicationStandaloneImp::ShowInterstitialAd(Callback completed) {
  if (completed) completed();
  host::Log::Info("ShowInterstitialAd");
}

// Draws availability itself, so with ads on about half the calls do nothing. The explicit
// Callback() selects the overload above.
void NuboApplicationStandaloneImp::ShowInterstitialAd() {
  if (IsInterstitialAdAvailable()) ShowInterstitialAd(Callback());
}

void NuboApplicationStandaloneImp::ShowInterstitialAdForTag(const std::string& tag,
                                                            Callback completed) {
  if (completed) completed();
  host::Log::Info("ShowInterstitialAd:" + tag);
}

void NuboApplicationStandaloneImp::ShowInterstitialAdForTag(const std::string& tag) {
  if (IsInterstitialAdAvailableForTag(tag)) ShowInterstitialAdForTag(tag, Callback());
}

bool NuboApplicationStandaloneImp::IsInterstitialAdAvailable() {
  return !AdsDisable() && CoinFlip();
}

bool NuboApplicationStandaloneImp::IsInterstitialAdAvailableForTag(const std::string& tag) {
  return !AdsDisable() && CoinFlip();
}

// The reward is granted at once, whatever the ads switch says; the unnamed wait time is ignored.
void NuboApplicationStandaloneImp::ShowIncentivizedAd(BoolCallback completed, float) {
  if (completed) completed(true);
  host::Log::Info("ShowIncentivizedAd");
}

void NuboApplicationStandaloneImp::ShowIncentivizedAd(BoolCallback completed) {
  ShowIncentivizedAd(std::move(completed), 2);
}

// Tag and wait time are dropped, so a tagged rewarded ad behaves exactly like an untagged one.
void NuboApplicationStandaloneImp::ShowIncentivizedAdForTag(const std::string&,
                                                            BoolCallback completed, float) {
  ShowIncentivizedAd(std::move(completed), 2);
}

void NuboApplicationStandaloneImp::ShowIncentivizedAdForTag(const std::string& tag,
                                                            BoolCallback completed) {
  ShowIncentivizedAd(std::move(completed), 2);
}

bool NuboApplicationStandaloneImp::IsIncentivizedAdAvailable() {
  return CoinFlip();
}

bool NuboApplicationStandaloneImp::IsIncentivizedAdAvailableForTag(const std::string&) {
  return CoinFlip();
}

bool NuboApplicationStandaloneImp::IsNativeAdReady() {
  return !AdsDisable() && CoinFlip();
}

void NuboApplicationStandaloneImp::SendEmail(const std::string& subject,
                                             const std::string& recipients,
                                             const std::string& emailBody) {
  host::Log::Info("SendEmail: subject:" + subject + "  recipients:" + recipients +
                  " emailBody:" + emailBody);
}

void NuboApplicationStandaloneImp::SetKeyValue2NativeCode(const std::string& key,
                                                          const std::string& value) {
  host::Log::Info("向原生代码写入 Key:" + key + " Value:" + value);
  // A second write to the same key replaces the first value.
  gameKeyValueMap[key] = value;
}

// nullopt tells a key that was never written from one holding an empty text. Using find keeps a
// read from inserting the key.
std::optional<std::string> NuboApplicationStandaloneImp::GetKeyValueFromNativeCode(
    const std::string& key) {
  auto it = gameKeyValueMap.find(key);
  if (it == gameKeyValueMap.end()) return std::nullopt;
  return it->second;
}

// Only logs; the engine is not asked to quit, so the run continues.
void NuboApplicationStandaloneImp::QuitApp() {
  host::Log::Info("QuitApp");
}

void NuboApplicationStandaloneImp::RateByUrl() {
  host::Log::Info("RateByUrl");
}

void NuboApplicationStandaloneImp::RateInGame() {
  host::Log::Info("RateInGame");
}

void NuboApplicationStandaloneImp::TapticImpact(TapticImpactType tapticImpactType) {
  host::Log::Info(std::string("TapticImpact => ") + TapticImpactTypeName(tapticImpactType));
}

// A missing part is logged as empty text: an image alone gives " -  " followed by its path.
void NuboApplicationStandaloneImp::Share(const std::optional<std::string>& text,
                                         const std::optional<std::string>& imagePath) {
  host::Log::Info(text.value_or("") + " -  " + imagePath.value_or(""));
}

std::string NuboApplicationStandaloneImp::appTag() {
  auto* prefs = Preferences();
  return prefs ? prefs->GetString("app_tag", "") : "";
}

std::string NuboApplicationStandaloneImp::udid() {
  return DesktopDeviceId(identifier());
}

// Logged before the clipboard is tried, so the text shows up even when the clipboard refuses it.
// The caller is not told of a refusal.
void NuboApplicationStandaloneImp::WriteText2Pasteboard(const std::string& text) {
  host::Log::Info("WriteText2Pasteboard =>text:" + text);
  if (!host::SystemServices::SetClipboardText(text))
    host::Log::Warning("the system clipboard refused the text");
}

// Reports success within the call, so the buyer's callback runs before the purchase call returns.
// The order id is empty, as no store issued one.
void NuboApplicationStandaloneImp::CallNative_IapBuy(const std::string& productId,
                                                     const std::string&, float, bool) {
  IapPurchaseHandler(true, productId, "");
}

// Finishes without having announced any purchase, so the restore callback receives an empty list.
void NuboApplicationStandaloneImp::CallNative_IapRestore() {
  IapRestoreFinishedHandler();
}

// Success is drawn at random, so callers meet both outcomes.
void NuboApplicationStandaloneImp::CallNative_IapConsume(const std::string&) {
  IapConsumeHandler(CoinFlip());
}
