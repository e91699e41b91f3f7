/*
 * Stands in for the phone's native bridge on the desktop. CallStatic looks a method name up in a
 * constant table, runs its handler and fits the answer to the kind the caller asked for. Handlers
 * typically write an event to the engine's journal and a line to the log, and those that would
 * have a native callback on the phone send it to the NuboApplication object by message. Ad
 * availability and the effect of QuitApp are settings kept as services of the running engine,
 * while key values belong to the bridge object. Without an engine, journal entries and replies are
 * dropped.
 */
#include "framework/platform/desktop_bridge.h"

#include <charconv>

#include "framework/platform/nubo_application.h"
#include "framework/platform/system_info.h"
#include "framework/platform/system_language.h"
#include "host/engine.h"
#include "host/event_log.h"
#include "host/log.h"
#include "host/system_services.h"
#include "host/utf8.h"

namespace {

using Json = nlohmann::ordered_json;

// An argument the caller left out reads as empty text, so handlers can index freely without
// checking the count.
std::string Text(const NativeArgs& args, std::size_t i) {
  if (i >= args.size()) return {};
  return NativeValueText(args[i]);
}

Json JournalValue(const NativeValue& value) {
  // The JSON value takes the type held by the variant, so numbers and booleans are journaled as
  // such and a null pointer becomes JSON null.
  return std::visit([](const auto& v) { return Json(v); }, value);
}

Json Arg(const NativeArgs& args, std::size_t i) {
  // A missing argument is journaled as null, which keeps it apart from an empty text.
  return i < args.size() ? JournalValue(args[i]) : Json();
}

// A value that crossed as text, typed back the way it was written: "True"
// and "False", whole and decimal numbers; anything else stays text.
Json TypedText(const std::string& text) {
  if (text == "True") return true;
  if (text == "False") return false;
  const char* end = text.data() + text.size();
  std::int64_t whole = 0;
  // The whole text must be consumed, otherwise "12abc" would pass as 12. Whole numbers are tried
  // first, so "5" becomes the integer 5 and "5.0" the decimal 5.0. A number too large for 64 bits
  // fails here and is read as a decimal below.
  if (auto [at, ec] = std::from_chars(text.data(), end, whole); ec == std::errc() && at == end)
    return whole;
  double number = 0;
  // The fixed format takes no exponent, so "1e5" stops after the 1 and stays text.
  if (auto [at, ec] = std::from_chars(text.data(), end, number, std::chars_format::fixed);
      !text.empty() && ec == std::errc() && at == end)
    return number;
  return text;
}

// key#%#value#%#... as an object of typed values.
Json TypedParams(const std::string& text) {
  Json params = Json::object();
  if (text.empty()) return params;
  auto parts = SplitNativeParams(text);
  // Walks in pairs, so a last key without a value is dropped. "level#%#3#%#win#%#True" gives level
  // = 3 and win = true. A repeated key keeps its last value.
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) params[parts[i]] = TypedText(parts[i + 1]);
  return params;
}

void Journal(const char* kind, const std::string& name, Json params = Json::object()) {
  // Nothing is emitted unless someone listens, so a handler must not rely on the journal for
  // anything a run needs.
  if (auto* engine = host::Engine::Instance(); engine && engine->events().listening())
    engine->events().Emit(kind, name, std::move(params));
}

void Native(const std::string& name, Json params = Json::object()) {
  Journal("native", name, std::move(params));
}

// A reply of the native side, as the phone sends it.
void Reply(const char* method, const std::string& argument = {}) {
  // The receiver is addressed by object name, as on the phone, so a reply needs a game object of
  // that name to arrive anywhere.
  if (auto* engine = host::Engine::Instance())
    engine->SendMessageTo(NuboApplication::kObjectName, method, argument);
}

bool CoinFlip() {
  auto* engine = host::Engine::Instance();
  return engine && engine->random().Range(0, 2) == 1;
}

// Whether an ad is ready: the run's fixed answer, else a coin flip.
bool AdAvailable() {
  auto* engine = host::Engine::Instance();
  // FindService may give null, in which case the coin decides, just as for the Random setting.
  const auto* ads = engine ? engine->FindService<DesktopAds>() : nullptr;
  if (ads && ads->availability != DesktopAdAvailability::Random)
    return ads->availability == DesktopAdAvailability::Available;
  return CoinFlip();
}

std::string Preference(const char* key, const char* fallback) {
  auto* engine = host::Engine::Instance();
  return engine ? engine->prefs().GetString(key, fallback) : fallback;
}

// The app's activity: its methods exist on the phone only.
class DesktopActivity : public NativeObject {
 public:
  NativeValue Call(std::string_view method, const NativeArgs&, NativeKind result) override {
    // Only calls without a result are journaled; calls that want a value just log. Either way the
    // caller gets the empty value of the kind it asked for, so it can go on without a special
    // case.
    if (result == NativeKind::Void) {
      Native("CallAndroid", {{"method", std::string(method)}});
      host::Log::Info("CallAndroid only works on Android !");
    } else {
      host::Log::Info("CallAndroid<T> only works on Android !");
    }
    return EmptyNativeValue(result);
  }
};

// The answer kept only when it is of the asked kind (a null text included).
NativeValue OfKind(NativeValue value, NativeKind kind) {
  // The match is exact and nothing is converted: a 32-bit answer to a call that asked for Long is
  // replaced by the empty Long. Void never fits, so whatever a handler returns is discarded for
  // such calls.
  const bool fits = [&] {
    switch (kind) {
      case NativeKind::Void:
        return false;
      case NativeKind::Text:
        return std::holds_alternative<std::string>(value) ||
               std::holds_alternative<std::nullptr_t>(value);
      case NativeKind::Float:
        return std::holds_alternative<float>(value);
      case NativeKind::Double:
        return std::holds_alternative<double>(value);
      case NativeKind::Bool:
        return std::holds_alternative<bool>(value);
      case NativeKind::Int:
        return std::holds_alternative<std::int32_t>(value);
      case NativeKind::Long:
        return std::holds_alternative<std::int64_t>(value);
    }
    return false;
  }();
  return fits ? std::move(value) : EmptyNativeValue(kind);
}

}  // namespace

// Keeps the handlers together as one constant table. They are lambdas without captures, since only
// those convert to plain function pointers; anything a handler must remember goes through the
// DesktopBridge reference it is passed.
struct DesktopBridgeCalls {
  using Handler = NativeValue (*)(DesktopBridge&, const NativeArgs&);
  struct Entry {
    std::string_view method;
    Handler answer;
  };

  static NativeValue Taptic(const char* type) {
    Native("TapticImpact", {{"type", type}});
    host::Log::Info(std::string("TapticImpact => ") + type);
    return nullptr;
  }

  // The methods of the phone's bridge class, by name.
  static constexpr Entry kCalls[] = {
      // Device and build
      {"GetChannel",
       [](DesktopBridge&, const NativeArgs&) -> NativeValue {
         // Both this and the tag come from the preferences, so a desktop run can pose as another
         // channel by setting "channel".
         return Preference("channel", "ios_appstore");
       }},
      {"GetTag",
       [](DesktopBridge&, const NativeArgs&) -> NativeValue { return Preference("app_tag", ""); }},
      {"GetUDID",
       [](DesktopBridge& b, const NativeArgs&) -> NativeValue {
         return DesktopDeviceId(b.appIdentifier_);
       }},
      // The desktop's language is its locale (LC_ALL, LC_MESSAGES, LANG).
      {"GetSystemLanguage",
       [](DesktopBridge&, const NativeArgs&) -> NativeValue {
         // Environment variables can hold arbitrary bytes, so the locale is made valid UTF-8
         // before it goes on as text.
         return host::ValidUtf8(LocaleOfEnvironment());
       }},
      {"GetDeviceInformation",
       [](DesktopBridge&, const NativeArgs&) -> NativeValue { return std::string("{}"); }},
      {"IsDebug", [](DesktopBridge&, const NativeArgs&) -> NativeValue { return false; }},
      {"QuitApp",
       [](DesktopBridge&, const NativeArgs&) -> NativeValue {
         Native("QuitApp");
         host::Log::Info("QuitApp");
         auto* engine = host::Engine::Instance();
         const auto* quit = engine ? engine->FindService<DesktopQuit>() : nullptr;
         // The request is journaled and logged in any case, but ends the run only if DesktopQuit
         // was set to do so. With no such service the run simply continues.
         if (quit && quit->endsRun) engine->Quit();
         return nullptr;
       }},
      // Ads
      {"ShowAdDebugger",
       [](DesktopBridge&, const NativeArgs&) -> NativeValue {
         Native("ShowAdDebugger");
         host::Log::Info("显示广告调试框!");
         return nullptr;
       }},
      {"ShowBanner",
       [](DesktopBridge&, const NativeArgs& a) -> NativeValue {
         // The journal gets the arguments with their types through Arg, while the log lines
         // elsewhere in this table use Text.
         Native("ShowBanner", {{"isTop", Arg(a, 0)}, {"tag", Arg(a, 1)}});
         host::Log::Info("ShowBanner");
         return nullptr;
       }},
      {"HideBanner",
       [](DesktopBridge&, const NativeArgs&) -> NativeValue {
         Native("HideBanner");
         host::Log::Info("HideBanner");
         return nullptr;
       }},
      {"SetBannerVisible",
       [](DesktopBridge&, const NativeArgs& a) -> NativeValue {
         Native("SetBannerVisible", {{"visible", Arg(a, 0)}});
         host::Log::Info("SetBannerVisible =>" + Text(a, 0));
         return nullptr;
       }},
      {"IsInterstitialAdAvailableForTag",
       [](DesktopBridge&, const NativeArgs&) -> NativeValue { return AdAvailable(); }},
      {"ShowInterstitialAdForTag",
       [](DesktopBridge&, const NativeArgs& a) -> NativeValue {
         Native("ShowInterstitialAdForTag", {{"tag", Arg(a, 0)}});
         host::Log::Info("ShowInterstitialAd:" + Text(a, 0));
         // The ad opens and closes within this one call, with the caller's tag in both replies, so
         // code waiting for the close callback is not left hanging.
         Reply("callback_didShowAdWithTag", Text(a, 0));
         Reply("callback_didHideAdWithTag", Text(a, 0));
         return nullptr;
       }},
      {"IsIncentivizedAdAvailableForTag",
       [](DesktopBridge&, const NativeArgs&) -> NativeValue { return AdAvailable(); }},
      {"ShowIncentivizedAdForTag",
       [](DesktopBridge&, const NativeArgs& a) -> NativeValue {
         Native("ShowIncentivizedAdForTag", {{"tag", Arg(a, 0)}});
         host::Log::Info("ShowIncentivizedAd:" + Text(a, 0));
         Reply("callback_didShowAdWithTag", Text(a, 0));
         // Completion is sent between show and hide. Unlike the interstitial, this ad always
         // counts as watched to the end, so a desktop run has no reply for one closed early.
         Reply("callback_didCompleteAdWithTag", Text(a, 0));
         Reply("callback_didHideAdWithTag", Text(a, 0));
         return nullptr;
       }},
      {"IsNativeAdReady",
       [](DesktopBridge&, const NativeArgs&) -> NativeValue { return AdAvailable(); }},
      {"ShowNativeAd",
       [](DesktopBridge&, const NativeArgs& a) -> NativeValue {
         Native("ShowNativeAd", {{"tag", Arg(a, 0)}, {"pixelY", Arg(a, 1)}});
         return nullptr;
       }},
      {"HideNativeAd",
       [](DesktopBridge&, const NativeArgs&) -> NativeValue {
         Native("HideNativeAd");
         return nullptr;
       }},
      // Services
      {"SendEmail",
       [](DesktopBridge&, const NativeArgs& a) -> NativeValue {
         Native("SendEmail", {{"subject", Arg(a, 0)}, {"recipients", Arg(a, 1)}});
         host::Log::Info("SendEmail: subject:" + Text(a, 0) + "  recipients:" + Text(a, 1) +
                         " emailBody:" + Text(a, 2));
         return nullptr;
       }},
      {"SetKeyValue2NativeCode",
       [](DesktopBridge& b, const NativeArgs& a) -> NativeValue {
         Native("SetKeyValue2NativeCode", {{"key", Arg(a, 0)}, {"value", Arg(a, 1)}});
         host::Log::Info("向原生代码写入 Key:" + Text(a, 0) + " Value:" + Text(a, 1));
         // Values are stored as text whatever their type was, and a second write to the same key
         // replaces the first.
         b.keyValues_[Text(a, 0)] = Text(a, 1);
         return nullptr;
       }},
      {"GetKeyValueFromNativeCode",
       [](DesktopBridge& b, const NativeArgs& a) -> NativeValue {
         auto it = b.keyValues_.find(Text(a, 0));
         // An unknown key gives null, which OfKind lets through for a text result, so the caller
         // can tell it from a stored empty string. Using find also avoids adding the key.
         if (it == b.keyValues_.end()) return nullptr;
         return it->second;
       }},
      {"RateByUrl",
       [](DesktopBridge&, const NativeArgs&) -> NativeValue {
         Native("RateByUrl");
         host::Log::Info("RateByUrl");
         return nullptr;
       }},
      {"TapticImpactLight", [](DesktopBridge&, const NativeArgs&) { return Taptic("Light"); }},
      {"TapticImpactMedium", [](DesktopBridge&, const NativeArgs&) { return Taptic("Medium"); }},
      {"TapticImpactHeavy", [](DesktopBridge&, const NativeArgs&) { return Taptic("Heavy"); }},
      {"Share",
       [](DesktopBridge&, const NativeArgs& a) -> NativeValue {
         // Text is used here instead of Arg, so a missing image path is journaled as an empty
         // string and not as null.
         Native("Share", {{"text", Text(a, 0)}, {"imagePath", Text(a, 1)}});
         host::Log::Info(Text(a, 0) + " -  " + Text(a, 1));
         return nullptr;
       }},
      {"WritePasteboard",
       [](DesktopBridge&, const NativeArgs& a) -> NativeValue {
         // The journal name differs from the method name; anything that reads the journal has to
         // look for WriteText2Pasteboard.
         Native("WriteText2Pasteboard", {{"text", Arg(a, 0)}});
         host::Log::Info("WriteText2Pasteboard =>text:" + Text(a, 0));
         // A refused clipboard only leaves a warning. The caller gets no sign of it, because the
         // answer is null either way.
         if (!host::SystemServices::SetClipboardText(Text(a, 0)))
           host::Log::Warning("the system clipboard refused the text");
         return nullptr;
       }},
      {"SaveAppIcon2Png",
       [](DesktopBridge&, const NativeArgs& a) -> NativeValue {
         Native("SaveAppIcon2Png", {{"path", Arg(a, 0)}});
         return nullptr;
       }},
      {"Login",
       [](DesktopBridge&, const NativeArgs&) -> NativeValue {
         Native("Login");
         // Login succeeds at once on the desktop, and the argument is a fixed text, not data of an
         // account.
         Reply("callback_loginSucceed", "test=> login succeed!");
         return nullptr;
       }},
      {"IsLeaderboardSupported",
       [](DesktopBridge&, const NativeArgs&) -> NativeValue { return false; }},
      {"ReportScoreToLeaderboard",
       [](DesktopBridge&, const NativeArgs&) -> NativeValue { return nullptr; }},
      {"ShowLeaderboard", [](DesktopBridge&, const NativeArgs&) -> NativeValue { return nullptr; }},
      {"Withdraw",
       [](DesktopBridge&, const NativeArgs&) -> NativeValue {
         // The failure is reported through the callback, so the caller's normal error path runs.
         // This call leaves no entry of its own in the journal.
         Reply("callback_withdrawFailed", "Platform not supported !");
         return nullptr;
       }},
      {"InstallApk",
       [](DesktopBridge&, const NativeArgs&) -> NativeValue {
         host::Log::Info("InstallApk only works on Android !");
         return nullptr;
       }},
      // Analytics
      {"AnalyticsCustom",
       [](DesktopBridge&, const NativeArgs& a) -> NativeValue {
         // Analytics events go under their own kind, with the event's name as the entry name.
         // Parameters arrive as one joined text and are split and typed again here.
         Journal("analytics", Text(a, 0), TypedParams(Text(a, 1)));
         return nullptr;
       }},
      {"AnalyticsCustomSingleParam",
       [](DesktopBridge&, const NativeArgs& a) -> NativeValue {
         Journal("analytics", Text(a, 0), {{"value", TypedText(Text(a, 1))}});
         return nullptr;
       }},
      {"AnalyticsCustomWithEventToken",
       [](DesktopBridge&, const NativeArgs& a) -> NativeValue {
         // The token is passed on as it came and not through TypedText, so a token of digits such
         // as "0123" keeps its leading zero.
         Journal("analytics", Text(a, 0), {{"eventToken", Arg(a, 1)}});
         return nullptr;
       }},
      // Purchases
      {"SyncNetIapProducts",
       [](DesktopBridge&, const NativeArgs& a) -> NativeValue {
         Native("SyncNetIapProducts", {{"ids", Arg(a, 0)}});
         return nullptr;
       }},
      {"RequestBuy",
       [](DesktopBridge&, const NativeArgs& a) -> NativeValue {
         Native("IapBuy", {{"productId", Arg(a, 0)}, {"title", Arg(a, 1)}, {"price", Arg(a, 2)}});
         // Every purchase completes at once. The reply carries an empty argument, so the product
         // is named only in the IapBuy entry.
         Reply("callback_completeTransaction");
         return nullptr;
       }},
      {"RequestRestore",
       [](DesktopBridge&, const NativeArgs&) -> NativeValue {
         Native("IapRestore");
         Reply("callback_restoreFinished");
         return nullptr;
       }},
      {"RequestConsume",
       [](DesktopBridge&, const NativeArgs& a) -> NativeValue {
         Native("IapConsume", {{"orderId", Arg(a, 0)}});
         // The outcome is random, so both callbacks get exercised over several runs. The ad
         // availability setting has no influence on this coin.
         Reply(CoinFlip() ? "callback_consumeFinished" : "callback_consumeFailed");
         return nullptr;
       }},
  };
};

// The choice is stored in the engine, not in the bridge, so it holds for every bridge of that
// engine and ends with it.
void DesktopAds::Set(host::Engine& engine, DesktopAdAvailability availability) {
  engine.Service<DesktopAds>().availability = availability;
}

// Only these exact lower-case words are accepted. Anything else gives an empty optional, leaving
// the caller to decide between an error and a default.
std::optional<DesktopAdAvailability> DesktopAds::Parse(std::string_view word) {
  if (word == "random") return DesktopAdAvailability::Random;
  if (word == "available") return DesktopAdAvailability::Available;
  if (word == "unavailable") return DesktopAdAvailability::Unavailable;
  return std::nullopt;
}

// Applies to later QuitApp calls; setting it does not itself stop the engine.
void DesktopQuit::Set(host::Engine& engine, bool endsRun) {
  engine.Service<DesktopQuit>().endsRun = endsRun;
}

DesktopBridge::DesktopBridge(std::string appIdentifier)
    : appIdentifier_(std::move(appIdentifier)) {}

// Names are compared exactly, one table entry after another. An unknown name is not fatal: it logs
// a warning and returns the empty value of the asked kind, so a new native method needs its entry
// in kCalls or callers will quietly get empty answers.
NativeValue DesktopBridge::CallStatic(std::string_view method, const NativeArgs& args,
                                      NativeKind result) {
  for (const auto& entry : DesktopBridgeCalls::kCalls) {
    if (entry.method == method) return OfKind(entry.answer(*this, args), result);
  }
  host::Log::Warning("the desktop bridge has no method " + std::string(method));
  return EmptyNativeValue(result);
}

// The activity is the one object offered, and each call makes a new one that the caller owns. Any
// other name gives a warning and null, so callers must check the pointer before using it.
std::unique_ptr<NativeObject> DesktopBridge::CallStaticObject(std::string_view method,
                                                              const NativeArgs&) {
  if (method == "GetAppActivity") return std::make_unique<DesktopActivity>();
  host::Log::Warning("the desktop bridge has no object method " + std::string(method));
  return nullptr;
}
