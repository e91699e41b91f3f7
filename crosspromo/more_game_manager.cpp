/*
 * Keeps the list of ad sites, asks the server which sites exist, picks a ready ad to show and
 * reports what the player did with it. Setup fills the headers and device information, restores
 * stored ads through LoadBuffer and then starts Launch, whose reply adds the remaining sites. The
 * showing methods find a site with GetValidMoreGame and hand it to a view; events come back to the
 * OnTrack handlers, which post reports. The ordered mAdGroups list is the shared state, and
 * UpdateBuffer writes its Completed entries to the preference that LoadBuffer reads.
 */
#include "crosspromo/more_game_manager.h"

#include <cstdlib>
#include <system_error>

#include <nlohmann/json.hpp>

#include "crosspromo/ad_reader.h"
#include "crosspromo/more_game_events.h"
#include "crosspromo/more_game_group.h"
#include "crosspromo/more_game_request.h"
#include "crosspromo/more_game_url_res_object.h"
#include "crosspromo/more_game_view_native.h"
#include "crosspromo/more_game_view_splash.h"
#include "crosspromo/more_game_view_splash_full_screen.h"
#include "crosspromo/more_game_view_splash_half_screen.h"
#include "crosspromo/more_game_view_video.h"
#include "crosspromo/more_game_view_video_download_button.h"
#include "framework/platform/nubo_application.h"
#include "framework/utils/run_handle.h"
#include "host/audio/audio_system.h"
#include "host/engine.h"
#include "host/game_object.h"
#include "host/handle.h"
#include "host/log.h"
#include "host/outside_json.h"
#include "host/prefs.h"
#include "host/resources.h"
#include "host/sequence.h"
#include "host/system_services.h"
#include "host/video/video_system.h"
#include "host/weak_call.h"

namespace {

// Built on first use, so it does not depend on the initialization order of other files. OnWake
// fills the slot and OnDestroyed clears it.
utils_host::RunHandle<MoreGameManager>& InstanceSlot() {
  static utils_host::RunHandle<MoreGameManager> instance;
  return instance;
}

std::string Setting(const char* variable) {
  const char* value = std::getenv(variable);
  return value ? value : "";
}

// Trailing slashes of the base are dropped since the paths start with one: "host//" and
// "/api/sdk/v5/click" give "host/api/sdk/v5/click". With no server set the result is the bare
// path.
std::string Endpoint(const char* path) {
  std::string base = Setting("TILETOWN_MOREGAME_SERVER");
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base + path;
}

bool IsFullScreen(MoreGameFormat format) {
  return format == MoreGameFormat::Splash || format == MoreGameFormat::RewardVideo ||
         format == MoreGameFormat::Interstitial;
}

}  // namespace

std::string MoreGameManager::api__AdList() {
  return Endpoint("/api/sdk/v5/adList");
}
std::string MoreGameManager::api__Click() {
  return Endpoint("/api/sdk/v5/click");
}
std::string MoreGameManager::api__Display() {
  return Endpoint("/api/sdk/v5/display");
}
std::string MoreGameManager::api__Feedback() {
  return Endpoint("/api/sdk/v5/feedback");
}
std::string MoreGameManager::api__AppLaunch() {
  return Endpoint("/api/sdk/v5/appLaunch");
}

// deviceInfo_ holds an empty object from the start, so deviceInfo() can be dereferenced before
// Setup. The preference key ends in the protocol version, here "moregame_buffer_v5.0.2", so ads
// stored under another version are not read.
MoreGameManager::MoreGameManager()
    : deviceInfo_(std::make_unique<host::Json>(host::Json::object())),
      mBufferPlayerPrefsKey(std::string("moregame_buffer_") + version) {}

// Defined here because the header merely forward-declares the JSON type, and unique_ptr needs the
// full type to delete it.
MoreGameManager::~MoreGameManager() = default;

// Returns the client that registered itself, whether the facade attached it or an earlier call
// made it. Otherwise adding the component wakes it, and its OnWake fills the slot for the next
// call.
MoreGameManager* MoreGameManager::Instance() {
  if (auto* live = InstanceSlot().get()) return live;
  auto* object = host::GameObject::Create(kObjectName);
  host::GameObject::KeepAcrossLoads(object);
  return object->AddComponent<MoreGameManager>();
}

// Registers this client and connects it to the events. The lambdas hold a handle instead of a raw
// this and look it up on each call, so an event that arrives after the client is gone does
// nothing.
void MoreGameManager::OnWake() {
  InstanceSlot() = this;
  host::GameObject::KeepAcrossLoads(gameObject());
  host::Handle<MoreGameManager> self(this);
  // The name must match the one Launch passes to Invoke, or the delayed retry finds no method to
  // run.
  RegisterMethod("OnLaunch", [self](const std::string&) {
    if (auto* client = self.get()) client->OnLaunch();
  });
  auto* events = MoreGameEvents::Current();
  if (!events) return;
  events->onClick.AddListener([self](MoreGameGroup* site) {
    if (auto* client = self.get()) client->OnTrackClick(site);
  });
  events->onFeedback.AddListener([self](MoreGameGroup* site, const std::string& text) {
    if (auto* client = self.get()) client->OnTrackFeedback(site, text);
  });
  events->onDisplay.AddListener([self](MoreGameGroup* site) {
    if (auto* client = self.get()) client->OnTrackDisplay(site);
  });
  events->onClosed.AddListener([self](MoreGameGroup* site) {
    if (auto* client = self.get()) client->OnTrackClosed(site);
  });
  events->onUpdateBuffer.AddListener(host::WeakCall(this, &MoreGameManager::UpdateBuffer));
}

void MoreGameManager::OnDestroyed() {
  // A second client that woke later has taken the slot over and must keep it when this one goes.
  if (InstanceSlot().get() == this) InstanceSlot().reset();
}

// Callers must test for an empty path before joining file names to it. A folder that cannot be
// made does not throw; its path is still returned.
std::filesystem::path MoreGameManager::moreGamePath() const {
  auto* engine = host::Engine::Instance();
  if (!engine || engine->dataDir().empty()) return {};
  std::filesystem::path folder = (engine->dataDir() / "MoreGame").lexically_normal();
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  return folder;
}

// The order of the steps matters. Headers and device information come before the sequence that
// sends them, and stored ads are loaded before the launch so that its reply finds those sites
// known and does not fetch them again.
void MoreGameManager::Setup(const std::string& apiKey, const std::string& deviceInfoJson,
                            std::shared_ptr<host::ui::Texture> appIcon,
                            std::function<void(const std::string&)> presentStoreProductViewCallback,
                            std::function<void(const std::string&)> installApkCallback,
                            std::function<void(bool)> showFullScreenAdsCallback) {
  if (mHasSetup) return;
  appIcon_ = std::move(appIcon);
  // Raised before the parse, so a later call returns early even when the device information could
  // not be read.
  mHasSetup = true;
  try {
    *deviceInfo_ = host::ParseOutsideJson(deviceInfoJson);
  } catch (const std::exception& e) {
    host::Log::Warning(std::string("cross-promotion: device information is not JSON: ") + e.what());
    *deviceInfo_ = host::Json::object();
  }
  onPresentStoreProductView = std::move(presentStoreProductViewCallback);
  onInstallApk = std::move(installApkCallback);
  onShowFullScreenAds = std::move(showFullScreenAdsCallback);

  auto* facade = NuboApplication::Instance();
  std::string bundleId =
      facade ? facade->identifier() : PlatformSettings::FromEnvironment().identifier;
  httpHeader_ = {{"Content-Type", "application/json"},
                 {"bundleId", bundleId},
                 {"version", version},
                 {"apiKey", apiKey}};
  LoadBuffer();
  StartSequence(Launch());
}

void MoreGameManager::Setup(const std::string& deviceInfoJson,
                            std::shared_ptr<host::ui::Texture> appIcon,
                            std::function<void(const std::string&)> presentStoreProductViewCallback,
                            std::function<void(const std::string&)> installApkCallback,
                            std::function<void(bool)> showFullScreenAdsCallback) {
  Setup(Setting("TILETOWN_MOREGAME_API_KEY"), deviceInfoJson, std::move(appIcon),
        std::move(presentStoreProductViewCallback), std::move(installApkCallback),
        std::move(showFullScreenAdsCallback));
}

// A linear search for the first match. Names are unique because both places that add a group call
// this first.
MoreGameGroup* MoreGameManager::FindGroup(const std::string& site) const {
  for (const auto& [name, group] : mAdGroups)
    if (name == site) return group.get();
  return nullptr;
}

// Callers must have ruled out a known name and must call Init afterwards. Appending keeps the
// order that decides which site GetValidMoreGame picks for "".
MoreGameGroup* MoreGameManager::AddGroup(const std::string& name) {
  auto* group = gameObject()->AddComponent<MoreGameGroup>();
  mAdGroups.emplace_back(name, group);
  return group;
}

// --- The stored buffer -------------------------------------------------------

void MoreGameManager::LoadBuffer() {
  auto* engine = host::Engine::Instance();
  if (!engine) return;
  const std::string text = engine->prefs().GetString(mBufferPlayerPrefsKey);
  host::Json stored = host::Json::object();
  if (!text.empty()) {
    try {
      stored = host::ParseOutsideJson(text);
    } catch (const std::exception& e) {
      host::Log::Warning(std::string("cross-promotion: the stored ads are not JSON: ") + e.what());
      return;
    }
  }
  if (!stored.is_object()) {
    host::Log::Warning("cross-promotion: the stored ads are not an object");
    return;
  }
  for (const auto& [name, ad] : stored.items()) {
    if (FindGroup(name)) continue;
    auto* group = AddGroup(name);
    // Each entry has its own try, so one unreadable ad does not keep the sites after it from
    // loading.
    try {
      group->Init(name, ad);
    } catch (const std::exception& e) {
      // The site stays Processing without its ad; it is never stored again.
      host::Log::Warning("cross-promotion: the stored ad of site \"" + name.substr(0, 60) +
                         "\" cannot be read: " + e.what());
    }
  }
}

// Rebuilds the whole stored text from the sites that are Completed now. A site that has left that
// state, for instance by being displayed, drops out and is not restored in the next run.
void MoreGameManager::UpdateBuffer() {
  auto* engine = host::Engine::Instance();
  if (!engine) return;
  // Starts as null and becomes an object at the first Completed site. With none it stays null and
  // empty text is stored, which LoadBuffer takes as nothing stored.
  host::Json node;
  for (const auto& [name, group] : mAdGroups) {
    if (!group || group->state() != MoreGameState::Completed) continue;
    if (!node.is_object()) node = host::Json::object();
    node[name] = group->data();
  }
  engine->prefs().SetString(mBufferPlayerPrefsKey,
                            node.is_null() ? std::string() : protocol_json::Compact(node));
  engine->prefs().SaveNow();
}

// --- The launch --------------------------------------------------------------

void MoreGameManager::OnLaunch() {
  StartSequence(Launch());
}

host::Sequence MoreGameManager::Launch() {
  host::Json body = host::Json::object();
  body["deviceInfo"] = *deviceInfo_;
  auto reply = more_game_request::Post(api__AppLaunch(), protocol_json::Compact(body), httpHeader_);
  // A named local: it owns its predicate (host/sequence.h).
  host::WaitAwaiter done = host::WaitUntil([reply] { return reply->done; });
  co_await done;
  // This covers the request itself. A refusal written in the body arrives as a good response and
  // is handled by ReadLaunchReply, without a retry.
  if (!reply->response.ok) {
    host::Log::Info("failed to get moregame data : " + reply->response.error);
    // The current delay is used first and doubled after, giving waits of 2, 4, 8 seconds and so
    // on. Success does not reset it, so after two failures nextFetchDelay() stays at 8.
    Invoke("OnLaunch", static_cast<float>(mNextFetchDelay));
    mNextFetchDelay *= 2;
    co_return;
  }
  ReadLaunchReply(reply->response.body);
}

// Malformed input is thrown and ends in the one catch below, which logs it. Sites added before a
// bad entry stay: given a, an entry without "site", then c, just a is added.
void MoreGameManager::ReadLaunchReply(const std::string& body) {
  try {
    const host::Json answer = host::ParseOutsideJson(body);
    if (!answer.is_object()) throw AdFormatError("the reply is not an object");
    const auto code = ad_reader::StrictInt(answer, "code");
    if (!code) throw AdFormatError("\"code\" is missing");
    if (*code != 0) {
      const host::Json* msg = ad_reader::Optional(answer, "msg");
      const std::string text = !msg               ? ""
                               : msg->is_string() ? msg->get<std::string>()
                                                  : protocol_json::Compact(*msg);
      host::Log::Warning("failed to get moregame data : " + text.substr(0, 200));
      return;
    }
    const host::Json* data = ad_reader::Optional(answer, "data");
    if (!data) throw AdFormatError("\"data\" is missing");
    if (!data->is_array()) throw AdFormatError("\"data\" is not a list");
    for (const host::Json& entry : *data) {
      if (!entry.is_object()) throw AdFormatError("a site is not an object");
      const std::string name = ad_reader::RequiredTextForm(entry, "site");
      // Covers repeats within the reply as well as sites restored from the buffer, which keep
      // their stored ad.
      if (FindGroup(name)) continue;
      AddGroup(name)->Init(name);
    }
    host::Log::Info("success to get moregame data.");
  } catch (const std::exception& e) {
    host::Log::Warning(std::string("failed to get moregame data : ") + e.what());
  }
}

// --- Readiness ---------------------------------------------------------------

MoreGameGroup* MoreGameManager::GetValidMoreGame(const std::string& site,
                                                 MoreGameFormat format) const {
  for (const auto& [name, group] : mAdGroups) {
    if (!site.empty() && name != site) continue;
    if (group && group->state() == MoreGameState::Completed && group->adFormat == format)
      return group.get();
    // Names are unique, so once the named site has failed the test no later entry can match. For
    // "" the walk goes on.
    if (!site.empty()) return nullptr;
  }
  return nullptr;
}

bool MoreGameManager::IsNativeReady(const std::string& site) const {
  return GetValidMoreGame(site, MoreGameFormat::Native) != nullptr;
}
bool MoreGameManager::IsSplashReady(const std::string& site) const {
  return GetValidMoreGame(site, MoreGameFormat::Splash) != nullptr;
}
bool MoreGameManager::IsRewardVideoReady(const std::string& site) const {
  return GetValidMoreGame(site, MoreGameFormat::RewardVideo) != nullptr;
}
bool MoreGameManager::IsInterstitialReady(const std::string& site) const {
  return GetValidMoreGame(site, MoreGameFormat::Interstitial) != nullptr;
}

// --- Showing -----------------------------------------------------------------

MoreGameViewNative* MoreGameManager::ShowNativeWithSite(const std::string& site,
                                                        const std::string& templatePath,
                                                        host::GameObject* parent) {
  // Both refusals come before the template is instantiated, so they leave no object behind.
  if (MoreGameViewNative::IsLive()) return nullptr;
  auto* group = GetValidMoreGame(site, MoreGameFormat::Native);
  if (!group) return nullptr;
  auto* object = host::Resources::Instantiate(templatePath, parent);
  if (!object) {
    host::Log::Error("cross-promotion: the card template " + templatePath + " does not load");
    return nullptr;
  }
  auto* view = object->AddComponent<MoreGameViewNative>();
  view->Display(group);
  return view;
}

MoreGameViewNative* MoreGameManager::ShowNativeWithSite(const std::string& site,
                                                        host::GameObject* parent) {
  return ShowNativeWithSite(site, kNativeTemplate, parent);
}

MoreGameViewNative* MoreGameManager::ShowNative(host::GameObject* parent) {
  return ShowNativeWithSite("", kNativeTemplate, parent);
}

MoreGameViewNative* MoreGameManager::ShowNative(const std::string& templatePath,
                                                host::GameObject* parent) {
  return ShowNativeWithSite("", templatePath, parent);
}

// The node belongs to the caller, so a refusal hides it instead of leaving a card frame without an
// ad on screen.
MoreGameViewNative* MoreGameManager::ShowNativeInNode(const std::string& site,
                                                      host::GameObject* node) {
  if (!node) return nullptr;
  auto* group =
      MoreGameViewNative::IsLive() ? nullptr : GetValidMoreGame(site, MoreGameFormat::Native);
  if (!group) {
    node->SetActive(false);
    return nullptr;
  }
  auto* view = node->AddComponent<MoreGameViewNative>();
  view->Display(group);
  node->SetActive(true);
  return view;
}

MoreGameViewNative* MoreGameManager::ShowNativeInNode(host::GameObject* node) {
  return ShowNativeInNode("", node);
}

void MoreGameManager::HideNative() {
  if (MoreGameViewNative::IsLive()) MoreGameViewNative::active()->Close();
}

void MoreGameManager::ShowSplashWithSite(const std::string& site,
                                         std::function<void()> closeCallback) {
  auto* group = GetValidMoreGame(site, MoreGameFormat::Splash);
  MoreGameViewSplash* view =
      group && !MoreGameViewSplash::IsLive() ? MoreGameViewSplash::Create(group) : nullptr;
  // The callback is moved into the view just when there is one, so it is still whole for the
  // immediate call here.
  if (!view) {
    if (closeCallback) closeCallback();
    return;
  }
  // Set before Display, so it is in place if the view closes while it is being displayed.
  view->onInstanceClosed = std::move(closeCallback);
  view->Display(group);
}

void MoreGameManager::ShowSplash(std::function<void()> closeCallback) {
  ShowSplashWithSite("", std::move(closeCallback));
}

void MoreGameManager::ShowRewardVideoWithSite(const std::string& site,
                                              std::function<void(bool)> closeCallback) {
  auto* group = GetValidMoreGame(site, MoreGameFormat::RewardVideo);
  MoreGameViewVideo* view =
      group && !MoreGameViewVideo::IsLive() ? MoreGameViewVideo::Create() : nullptr;
  if (!view) {
    if (closeCallback) closeCallback(false);
    return;
  }
  view->onCloseWithRewards = std::move(closeCallback);
  view->Display(group);
}

void MoreGameManager::ShowRewardVideo(std::function<void(bool)> closeCallback) {
  ShowRewardVideoWithSite("", std::move(closeCallback));
}

// Uses the same view class as the rewarded video, so one being up blocks the other. The callback
// goes to onInstanceClosed, which carries no reward result.
void MoreGameManager::ShowInterstitialWithSite(const std::string& site,
                                               std::function<void()> closeCallback) {
  auto* group = GetValidMoreGame(site, MoreGameFormat::Interstitial);
  MoreGameViewVideo* view =
      group && !MoreGameViewVideo::IsLive() ? MoreGameViewVideo::Create() : nullptr;
  if (!view) {
    if (closeCallback) closeCallback();
    return;
  }
  view->onInstanceClosed = std::move(closeCallback);
  view->Display(group);
}

void MoreGameManager::ShowInterstitial(std::function<void()> closeCallback) {
  ShowInterstitialWithSite("", std::move(closeCallback));
}

// --- Reports -----------------------------------------------------------------

void MoreGameManager::OnTrackDisplay(MoreGameGroup* site) {
  if (!site) return;
  StartSequence(TrackMoreGame(site, api__Display(), {}));
  if (IsFullScreen(site->adFormat)) {
    host::audio::SetMasterVolume(0);
    if (onShowFullScreenAds) onShowFullScreenAds(true);
  }
}

// The counterpart of the full-screen part of OnTrackDisplay. It applies the same IsFullScreen test
// so that the two pair up; closing sends no report to the server.
void MoreGameManager::OnTrackClosed(MoreGameGroup* site) {
  if (!site || !IsFullScreen(site->adFormat)) return;
  host::audio::SetMasterVolume(1);
  if (onShowFullScreenAds) onShowFullScreenAds(false);
}

// Opens the ad's target, then reports the click. The report goes out even if nothing was opened,
// for example with an empty url.
void MoreGameManager::OnTrackClick(MoreGameGroup* site) {
  if (!site) return;
  switch (site->targetType) {
    case MoreGameTargetType::Url:
      if (!site->url.empty()) host::SystemServices::OpenUrl(site->url);
      break;
    case MoreGameTargetType::App_Store_App:
      if (onPresentStoreProductView) onPresentStoreProductView(site->appid);
      break;
    case MoreGameTargetType::Downloadable_App: {
      // Only a package that was downloaded whole and passed its check.
      std::error_code ec;
      // The conditions run left to right, so the disk is not touched for an unverified package,
      // and the error_code overload answers false instead of throwing.
      if (site->apkVerified && !site->apkDiskPath.empty() &&
          std::filesystem::is_regular_file(site->apkDiskPath, ec) && onInstallApk)
        onInstallApk(site->apkDiskPath);
      break;
    }
  }
  StartSequence(TrackMoreGame(site, api__Click(), {}));
}

void MoreGameManager::OnTrackFeedback(MoreGameGroup* site, const std::string& text) {
  if (!site) return;
  StartSequence(TrackMoreGame(site, api__Feedback(), text));
}

// api and content are taken by value because the coroutine outlives its caller's temporaries. The
// site is read before the wait and not touched after it, so it may go away while the request runs.
host::Sequence MoreGameManager::TrackMoreGame(MoreGameGroup* site, std::string api,
                                              std::string content) {
  host::Json body = host::Json::object();
  body["siteId"] = site->siteId;
  body["adId"] = site->material().adId;
  if (!content.empty()) body["content"] = content;
  body["deviceInfo"] = *deviceInfo_;
  auto reply = more_game_request::Post(api, protocol_json::Compact(body), httpHeader_);
  host::WaitAwaiter done = host::WaitUntil([reply] { return reply->done; });
  // The reply is awaited but not examined, so a failed report is not sent again.
  co_await done;
}

// The new client is not attached to an object yet. Once the facade adds it, OnWake fills the slot,
// and Instance finds it rather than making its own.
std::unique_ptr<host::Component> MoreGameManagerFactory::CreateClient() {
  return std::make_unique<MoreGameManager>();
}

void RegisterCrossPromotionComponents() {
  // The views' templates play their creative in a video player.
  host::video::RegisterVideoComponents();
  host::ComponentRegistry::Register<MoreGameManager, MoreGameGroup, MoreGameViewNative,
                                    MoreGameViewSplashFullScreen, MoreGameViewSplashHalfScreen,
                                    MoreGameViewVideo, MoreGameViewVideoDownloadButton,
                                    MoreGameUrlResObject>();
}
