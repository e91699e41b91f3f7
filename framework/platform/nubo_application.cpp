/*
 * Gives the platform object its start-up, its fallback operations and its reply handling. On
 * waking, the object publishes itself as the current instance, binds handlers to message names,
 * attaches helper components, then starts the remote-parameter request and the product sync. Game
 * calls leave through virtual operations, whose fallbacks here log, fail or answer at once; native
 * replies come back as string messages that handlers turn into events. Ad handlers update the
 * reward flag and the master volume before raising their event, so listeners see the new state.
 * Player switches are kept in the archive, and files go under the engine's data folder.
 */
#include "framework/platform/nubo_application.h"

#include <algorithm>
#include <ctime>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "framework/utils/run_handle.h"
#include "framework/archive.h"
#include "framework/platform/online_time.h"
#include "framework/platform/system_info.h"
#include "framework/sound/sound_2d.h"
#include "host/ascii.h"
#include "host/audio/audio_system.h"
#include "host/engine.h"
#include "host/game_object.h"
#include "host/image/image.h"
#include "host/log.h"
#include "host/resources.h"
#include "host/safe_path.h"
#include "host/seam.h"
#include "host/ui/sprite.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace {

// The static inside the function is built on the first call, so use during static initialisation
// elsewhere cannot meet an unconstructed handle.
utils_host::RunHandle<NuboApplication>& InstanceSlot() {
  static utils_host::RunHandle<NuboApplication> instance;
  return instance;
}

struct ChannelEntry {
  NuboApplication::Channel channel;
  const char* name;
};

// Searched in both directions by ChannelName and ParseChannel. A channel added to the enum but not
// here is named "none", and its own name parses back to Channel::none.
constexpr ChannelEntry kChannels[] = {
    {NuboApplication::Channel::none, "none"},
    {NuboApplication::Channel::ios_appstore, "ios_appstore"},
    {NuboApplication::Channel::ios_inland, "ios_inland"},
    {NuboApplication::Channel::ios_publisher, "ios_publisher"},
    {NuboApplication::Channel::ios_partner, "ios_partner"},
    {NuboApplication::Channel::android_googleplay, "android_googleplay"},
    {NuboApplication::Channel::android_publisher, "android_publisher"},
    {NuboApplication::Channel::android_partner, "android_partner"},
    {NuboApplication::Channel::android_pure, "android_pure"},
    {NuboApplication::Channel::android_huawei, "android_huawei"},
    {NuboApplication::Channel::android_partner2, "android_partner2"},
    {NuboApplication::Channel::android_vivo, "android_vivo"},
    {NuboApplication::Channel::android_oppo, "android_oppo"},
    {NuboApplication::Channel::android_xiaomi, "android_xiaomi"},
    {NuboApplication::Channel::android_partner3, "android_partner3"},
    {NuboApplication::Channel::android_partner4, "android_partner4"},
    {NuboApplication::Channel::android_middleeast, "android_middleeast"},
    {NuboApplication::Channel::android_official, "android_official"},
    {NuboApplication::Channel::android_partner5, "android_partner5"},
};

}  // namespace

NuboApplication::NuboApplication() : settings(PlatformSettings::FromEnvironment()) {}

NuboApplication::~NuboApplication() {
  // Clears the slot only while it still points here, so destroying an older facade does not
  // unregister one that woke after it.
  if (InstanceSlot().get() == this) InstanceSlot().reset();
}

NuboApplication* NuboApplication::Instance() {
  return InstanceSlot().get();
}

// AttachServices reads the factory while a facade wakes, so installing one later does not change
// the client of a facade already awake.
void NuboApplication::SetCrossPromotionFactory(std::shared_ptr<CrossPromotionFactory> factory) {
  host::Seam<CrossPromotionFactory>::Install(std::move(factory));
}

const char* NuboApplication::ChannelName(Channel channel) {
  for (const auto& entry : kChannels)
    if (entry.channel == channel) return entry.name;
  return "none";
}

// Matches whole names: "ios" finds nothing although several entries start with it. A result of
// none can mean either the literal name "none" or an unknown name, so callers cannot tell the two
// apart.
NuboApplication::Channel NuboApplication::ParseChannel(std::string_view name, bool ignoreCase) {
  for (const auto& entry : kChannels) {
    if (ignoreCase ? host::AsciiEqualsIgnoreCase(name, entry.name) : name == entry.name)
      return entry.channel;
  }
  return Channel::none;
}

const char* NuboApplication::TapticImpactTypeName(TapticImpactType type) {
  switch (type) {
    case TapticImpactType::Light:
      return "Light";
    case TapticImpactType::Medium:
      return "Medium";
    case TapticImpactType::Heavy:
      return "Heavy";
    case TapticImpactType::None:
      return "None";
  }
  // Reached only by a value cast from outside the enumerators.
  return "None";
}

const char* NuboApplication::AdsTypeName(AdsType type) {
  // Indexed by the enum's numeric value, so the order must follow AdsType: NetworkC is 3 and
  // kNames[3] is "NetworkC". A negative value becomes a huge size_t and fails the bounds test,
  // giving "Unknown".
  static constexpr const char* kNames[] = {"Mediation", "NetworkA", "NetworkB", "NetworkC",
                                           "NetworkD",  "NetworkE", "NetworkF", "NetworkG"};
  auto index = static_cast<std::size_t>(type);
  return index < std::size(kNames) ? kNames[index] : "Unknown";
}

bool NuboApplication::AdsDisable() const {
  return Archive::GetBool("AdsDisable", false);
}

void NuboApplication::SetAdsDisable(bool disable) {
  Archive::SetBool("AdsDisable", disable);
  Archive::Save();
}

// The getter reads the member, not the archive, so both have to change together; OnWake reloads
// the member from the same key, with true as the default.
void NuboApplication::SetIsTapticImpactOpened(bool opened) {
  mIsTapticImpactOpened = opened;
  Archive::SetBool("IsTapticImpactOpened", opened);
  Archive::Save();
}

CrossPromotionClient* NuboApplication::crossPromotion() const {
  // The handle is typed as a plain component, hence the cast; casting a null pointer gives null,
  // which covers the case where no client was attached.
  return dynamic_cast<CrossPromotionClient*>(crossPromotion_.get());
}

// --- Start-up ----------------------------------------------------------------

void NuboApplication::OnWake() {
  // Native replies are addressed to the object by this name, so the name and the handlers are set
  // up before the calls below that can cause replies.
  gameObject()->SetName(kObjectName);
  InstanceSlot() = this;
  RegisterReplyHandlers();
  mIsTapticImpactOpened = Archive::GetBool("IsTapticImpactOpened", true);
  AttachServices();
  // Both switches go back to allowed before the request starts, so purchases and ads are not
  // blocked while the remote answer is pending.
  CanIapByRemote = true;
  CanAdsByRemote = true;
  StartSequence(DoRequestRemoteParams());
  SyncNetIapProducts();
  host::GameObject::KeepAcrossLoads(gameObject());
  SendSystemInfo();
}

void NuboApplication::OnDestroyed() {
  // An id of 0 means no request is pending. Cancelling keeps a late answer from reaching a
  // destroyed component; with the engine already gone there is no client left to cancel on.
  if (remoteRequest_) {
    if (auto* engine = host::Engine::Instance()) engine->http().Cancel(remoteRequest_);
    remoteRequest_ = 0;
  }
  if (InstanceSlot().get() == this) InstanceSlot().reset();
}

void NuboApplication::AttachServices() {
  auto* object = gameObject();
  if (auto* factory = host::Seam<CrossPromotionFactory>::Get()) {
    auto client = factory->CreateClient();
    // The type is checked before the move, because client is empty afterwards. A null client also
    // fails this cast and ends in the error branch; the sound and time components are attached in
    // either case.
    if (dynamic_cast<CrossPromotionClient*>(client.get())) {
      crossPromotion_ = object->AddComponent(std::move(client));
    } else {
      host::Log::Error("the cross-promotion factory made no cross-promotion client");
    }
  } else {
    host::Log::Warning("no cross-promotion client installed");
  }
  object->AddComponent<Sound2D>();
  object->AddComponent<OnlineTime>();
}

void NuboApplication::RegisterReplyHandlers() {
  using Handler = void (NuboApplication::*)(const std::string&);
  static constexpr std::pair<const char*, Handler> kReplies[] = {
      {"callback_loginSucceed", &NuboApplication::callback_loginSucceed},
      {"callback_loginFailed", &NuboApplication::callback_loginFailed},
      {"callback_bannerWasShowed", &NuboApplication::callback_bannerWasShowed},
      {"callback_bannerWasClicked", &NuboApplication::callback_bannerWasClicked},
      {"callback_didShowAdWithTag", &NuboApplication::callback_didShowAdWithTag},
      {"callback_didHideAdWithTag", &NuboApplication::callback_didHideAdWithTag},
      {"callback_didCompleteAdWithTag", &NuboApplication::callback_didCompleteAdWithTag},
      {"callback_didFailToCompleteAdWithTag",
       &NuboApplication::callback_didFailToCompleteAdWithTag},
      {"callback_didClickAdWithTag", &NuboApplication::callback_didClickAdWithTag},
      {"callback_completeTransaction", &NuboApplication::callback_completeTransaction},
      {"callback_failedTransaction", &NuboApplication::callback_failedTransaction},
      {"callback_restoreTransaction", &NuboApplication::callback_restoreTransaction},
      {"callback_restoreFinished", &NuboApplication::callback_restoreFinished},
      {"callback_restoreFailed", &NuboApplication::callback_restoreFailed},
      {"callback_updateProductIdentifiers", &NuboApplication::callback_updateProductIdentifiers},
      {"callback_consumeFinished", &NuboApplication::callback_consumeFinished},
      {"callback_consumeFailed", &NuboApplication::callback_consumeFailed},
      {"callback_request_att", &NuboApplication::callback_request_att},
      {"callback_withdrawSucceed", &NuboApplication::callback_withdrawSucceed},
      {"callback_withdrawFailed", &NuboApplication::callback_withdrawFailed},
  };
  for (const auto& reply : kReplies) {
    // The member pointer is copied so that the lambda holds its own value and not a reference into
    // the loop.
    Handler handler = reply.second;
    RegisterMethod(reply.first,
                   [this, handler](const std::string& argument) { (this->*handler)(argument); });
  }
  // Registered apart from the table because it takes no argument and so does not fit the Handler
  // type.
  RegisterMethod("RequestRemoteParams", [this](const std::string&) { RequestRemoteParams(); });
}

void NuboApplication::SendSystemInfo() {
  std::string json = SystemInfoJson(HostSystemProperties(identifier(), systemLanguage()));
  host::Log::Info("[SystemInfo:]" + json);
  AnalyticsCustom("tolvan_system_info", AnalyticsParams{{"content", json}});
}

// --- Operations with a base behaviour ----------------------------------------

void NuboApplication::DisableAds() {
  // The switch is saved before the banner is hidden, so the choice outlasts this run as well as
  // clearing the current screen.
  SetAdsDisable(true);
  HideBanner();
}

void NuboApplication::ReportScoreToLeaderboard(std::int64_t score, const std::string& boardId) {
  if (!leaderboardSupported()) return;
  // The host offers no social service, so no local user is ever signed in.
  host::Log::Warning("no signed-in player: score for " + boardId + " not reported");
}

bool NuboApplication::ShowLeaderboard() {
  if (!leaderboardSupported()) return false;
  host::Log::Warning("no signed-in player: leaderboard not shown");
  return false;
}

std::string NuboApplication::identifier() {
  return settings.identifier;
}

std::string NuboApplication::version() {
  return settings.version;
}

std::string NuboApplication::hostPlatform() {
#if defined(__ANDROID__) || (defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE)
  return "app";
#else
  return platform();
#endif
}

// The order of tests matters: iOS builds define __APPLE__ too, so the iPhone test has to come
// before the mac one, and Android must be caught before the final Linux fallback.
std::string NuboApplication::platform() {
#if defined(__ANDROID__)
  return "android";
#elif defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE
  return "ios";
#elif defined(__APPLE__)
  return "mac";
#elif defined(_WIN32)
  return "windows";
#else
  return "linux";
#endif
}

// The base has no real login and raises success immediately, inside the call.
void NuboApplication::Login() {
  onLoginSucceed.Raise("test=> login succeed!");
}

// A second call before the first is answered replaces the stored callback, so the earlier caller
// gets no answer. Dropping the old subscriptions first keeps one reply from being handled twice.
void NuboApplication::Login(ResultCallback callback) {
  _loginCallback = std::move(callback);
  onLoginSucceed.Unsubscribe(loginSucceedSubscription_);
  loginSucceedSubscription_ = onLoginSucceed.Subscribe([this](const std::string& message) {
    onLoginSucceed.Unsubscribe(loginSucceedSubscription_);
    // The member is emptied before the callback runs, so the callback may start another login
    // without its new callback being wiped. The opposite handler stays subscribed until the next
    // login, but finds an empty callback and does nothing.
    auto callback = std::exchange(_loginCallback, nullptr);
    if (callback) callback(true, message);
  });
  onLoginFailed.Unsubscribe(loginFailedSubscription_);
  loginFailedSubscription_ = onLoginFailed.Subscribe([this](const std::string& message) {
    onLoginFailed.Unsubscribe(loginFailedSubscription_);
    auto callback = std::exchange(_loginCallback, nullptr);
    if (callback) callback(false, message);
  });
  // Must come last: the base version raises the event before returning, so a later subscription
  // would miss it. The call is virtual, so a subclass's login runs here.
  Login();
}

// With nothing to ask, the callback runs at once, so a caller waiting for the answer can go on.
void NuboApplication::RequestAppTrackingTransparencyAuthorization(Callback callback) {
  if (callback) callback();
}

void NuboApplication::CallAndroid(const std::string& methodName, const NativeArgs& args) {
  host::Log::Info("CallAndroid only works on Android !");
}

NativeValue NuboApplication::CallAndroidForResult(const std::string& methodName,
                                                  const NativeArgs& args, NativeKind result) {
  host::Log::Info("CallAndroid<T> only works on Android !");
  return EmptyNativeValue(result);
}

// Fails straight through the callback; onWithdrawFailed is not raised on this path.
void NuboApplication::Withdraw(WithdrawWay way, int amount, ResultCallback callback) {
  if (callback) callback(false, "Platform not supported !");
}

void NuboApplication::InstallApk(const std::string& filePath) {
  host::Log::Info("InstallApk only works on Android !");
}

namespace {

// Gives the full path for a name, or nothing after logging why. An empty name is refused as well,
// since it names no file.
std::optional<std::filesystem::path> DataFile(const std::string& fileName) {
  auto* engine = host::Engine::Instance();
  if (!engine || engine->dataDir().empty()) {
    host::Log::Error("no persistent data folder for " + fileName);
    return std::nullopt;
  }
  auto path = host::ResolveInside(engine->dataDir(), fileName);
  if (!path || fileName.empty()) {
    host::Log::Error("refused file name outside the data folder: " + fileName);
    return std::nullopt;
  }
  return path;
}

}  // namespace

void NuboApplication::WriteAllText(const std::string& fileName, const std::string& str) {
  auto path = DataFile(fileName);
  if (!path) return;
  std::error_code ec;
  // Lets a name carry subfolders, such as "a/b.txt". The error code is not examined, because a
  // missing folder shows up as a stream that fails to open.
  std::filesystem::create_directories(path->parent_path(), ec);
  std::ofstream out(*path, std::ios::binary | std::ios::trunc);
  out << str;
  if (!out) host::Log::Error("cannot write " + path->string());
}

// A file that cannot be opened gives null, while an empty file gives an empty string, so callers
// can tell them apart. Binary mode keeps line endings as stored.
std::optional<std::string> NuboApplication::ReadAllText(const std::string& fileName) {
  auto path = DataFile(fileName);
  if (!path) return std::nullopt;
  std::ifstream in(*path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void NuboApplication::SetFrameRate(int fps) {
  if (auto* engine = host::Engine::Instance()) engine->SetTargetFrameRate(fps);
}

std::shared_ptr<host::ui::Texture> NuboApplication::appIcon() {
  if (mAppIcon) return mAppIcon;
  auto* engine = host::Engine::Instance();
  if (!engine || engine->dataDir().empty()) return nullptr;
  auto path = engine->dataDir() / "appicon.png";
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) SaveAppIcon2Png(path.string());
  // Checked again because the platform may not have written the file by now. Null is then returned
  // without being cached, so the next call tries again.
  if (std::filesystem::exists(path, ec)) mAppIcon = host::ui::Texture::FromFile(path);
  return mAppIcon;
}

void NuboApplication::Share(const std::shared_ptr<host::ui::Texture>& image) {
  Share(std::nullopt, image);
}

// The file name is fixed, so each share overwrites the picture of the one before. A null image
// ends the call without sharing.
void NuboApplication::Share(const std::optional<std::string>& text,
                            const std::shared_ptr<host::ui::Texture>& image) {
  auto path = DataFile("temp_share_image.png");
  if (!path || !image) return;
  host::image::Bitmap bitmap{image->width(), image->height(), image->pixels()};
  auto png = host::image::EncodePng(bitmap);
  if (!png) {
    host::Log::Error("cannot encode the image to share");
    return;
  }
  std::ofstream out(*path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(png->data()), static_cast<std::streamsize>(png->size()));
  if (!out) {
    host::Log::Error("cannot write " + path->string());
    return;
  }
  // Closing flushes what the stream still buffers; otherwise the platform could open a file whose
  // end is missing.
  out.close();
  Share(text, path->string());
}

// --- Local notifications -------------------------------------------------------

std::string NuboApplication::getRandomString(const std::string& str) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (auto at = str.find("|||"); at != std::string::npos; at = str.find("|||", start)) {
    parts.push_back(str.substr(start, at - start));
    start = at + 3;
  }
  parts.push_back(str.substr(start));
  auto* engine = host::Engine::Instance();
  // Range must leave out its upper bound, or the index could run past the end. Without an engine
  // the first part is used.
  int index = engine ? engine->random().Range(0, static_cast<int>(parts.size())) : 0;
  return parts[static_cast<std::size_t>(index)];
}

// Requests one notice for the next day or evening, three at noon and three at 18:00 on the days
// between. Nothing is cleared here, so a second call requests seven more.
void NuboApplication::AddCommonLocalNotifications(const std::string& morrowMsg,
                                                  const std::string& day357Msg,
                                                  const std::string& day468Msg) {
  auto* engine = host::Engine::Instance();
  std::time_t now = engine ? static_cast<std::time_t>(engine->clock().Now()) : std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const int hour = local.tm_hour;
  // Seconds from now until hour:00 of the day that many days after today.
  auto until = [&](int days, int atHour) {
    std::tm target = local;
    // May exceed the month's length; mktime normalises it, so day 32 of January becomes 1
    // February.
    target.tm_mday += days;
    target.tm_hour = atHour;
    target.tm_min = 0;
    target.tm_sec = 0;
    // Lets mktime work out whether daylight saving applies on the target day instead of reusing
    // today's setting.
    target.tm_isdst = -1;
    return static_cast<float>(std::mktime(&target) - now);
  };
  // At 02:00 the notice is due at 22:00 the same day, 72000 seconds ahead; at 23:00 it is due at
  // 22:00 tomorrow, normally 82800 seconds. From hour 6 to hour 22 it comes a flat 24 hours later,
  // at about the same time of day.
  if (hour < 6) {
    AddLocalNotification(getRandomString(morrowMsg), until(0, 22));
  } else if (hour > 22) {
    AddLocalNotification(getRandomString(morrowMsg), until(1, 22));
  } else {
    AddLocalNotification(getRandomString(morrowMsg), 86400);
  }
  // Before 6:00 the noon notices fall on days 1, 3 and 5 and the 18:00 ones on days 2, 4 and 6.
  // From 6:00 on, both sets move one day later: 2, 4, 6 and 3, 5, 7.
  const int first = hour < 6 ? 1 : 2;
  for (int i = 0; i < 3; ++i)
    AddLocalNotification(getRandomString(day357Msg), until(first + 2 * i, 12));
  for (int i = 0; i < 3; ++i)
    AddLocalNotification(getRandomString(day468Msg), until(first + 1 + 2 * i, 18));
}

// --- Reply handlers --------------------------------------------------------------

void NuboApplication::callback_loginSucceed(const std::string& message) {
  host::Log::Info("NAV-callback_loginSucceed");
  onLoginSucceed.Raise(message);
}

void NuboApplication::callback_loginFailed(const std::string& message) {
  host::Log::Info("NAV-callback_loginFailed");
  onLoginFailed.Raise(message);
}

void NuboApplication::callback_bannerWasShowed(const std::string&) {
  host::Log::Info("NAV-callback_bannerWasShowed");
  onBannerWasShowed.Raise();
}

void NuboApplication::callback_bannerWasClicked(const std::string&) {
  host::Log::Info("NAV-callback_bannerWasClicked");
  onBannerWasClicked.Raise();
}

void NuboApplication::callback_didShowAdWithTag(const std::string&) {
  host::Log::Info("NAV-callback_didShowAdWithTag");
  // Reset for the new ad, so a reward granted by an earlier one is not counted again. The game is
  // muted until the hide handler sets the volume to 1.
  HasGettedADRewards = false;
  host::audio::SetMasterVolume(0);
  onDidShowAd.Raise();
}

// Leaves HasGettedADRewards as it is, so a listener of onDidHideAd can still read whether the ad
// granted its reward.
void NuboApplication::callback_didHideAdWithTag(const std::string&) {
  host::Log::Info("NAV-callback_didHideAdWithTag");
  host::audio::SetMasterVolume(1);
  onDidHideAd.Raise();
}

void NuboApplication::callback_didCompleteAdWithTag(const std::string&) {
  host::Log::Info("NAV-callback_didCompleteAdWithTag");
  HasGettedADRewards = true;
  onDidCompleteAdRewards.Raise();
}

void NuboApplication::callback_didFailToCompleteAdWithTag(const std::string&) {
  host::Log::Info("NAV-callback_didFailToCompleteAdWithTag");
  HasGettedADRewards = false;
  onDidCompleteAdRewardsFailed.Raise();
}

void NuboApplication::callback_didClickAdWithTag(const std::string&) {
  host::Log::Info("NAV-callback_didClickAdWithTag");
  onADWasClicked.Raise();
}

// The reply's text is dropped: listeners learn that the request was answered, not what the player
// chose.
void NuboApplication::callback_request_att(const std::string&) {
  onRequestAppTrackingTransparencyAuthorization.Raise();
}

void NuboApplication::callback_withdrawSucceed(const std::string&) {
  host::Log::Info("NAV-callback_withdrawSucceed");
  onWithdrawSucceed.Raise();
}

// Passes the native message on as the reason, unlike the success handler, whose event carries
// nothing.
void NuboApplication::callback_withdrawFailed(const std::string& message) {
  host::Log::Info("NAV-callback_withdrawFailed");
  onWithdrawFailed.Raise(message);
}
