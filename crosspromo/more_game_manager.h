#pragma once
// The client of the maker's cross-promotion server: one per run, a component
// on the platform facade's persistent object (the facade attaches it by its
// registered type name). It learns the ad sites from the server at set-up,
// lets each site fetch and cache one ad (MoreGameGroup), keeps the ready ads
// across runs in one preference value, answers the readiness checks and
// reports displays, clicks and feedback.
//
// Settings (environment):
//   TILETOWN_MOREGAME_SERVER   base address (scheme and host) of the server
//   TILETOWN_MOREGAME_API_KEY  the key sent with every request; never logged
// Without a server address every request fails and is retried with a
// doubling delay; ads stored by an earlier run still show.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "crosspromo/more_game_types.h"
#include "framework/platform/cross_promotion_client.h"
#include "host/component.h"
#include "host/net/http_client.h"

namespace host {
class Sequence;
}
class MoreGameGroup;
class MoreGameViewNative;

class MoreGameManager : public host::Component, public CrossPromotionClient {
 public:
  HOST_COMPONENT(MoreGameManager)

  // The protocol version.
  static constexpr const char* version = "v5.0.2";
  static constexpr const char* kObjectName = "__moregamemanager__";

  // The endpoints: the server base address and the protocol path.
  static std::string api__AdList();
  static std::string api__Click();
  static std::string api__Display();
  static std::string api__Feedback();
  static std::string api__AppLaunch();

  // The registered client; when there is none, a new one on an object of its
  // own, kept across scene loads.
  static MoreGameManager* Instance();

  MoreGameManager();
  ~MoreGameManager() override;
  // A copy starts unset.
  HOST_PROPERTIES(MoreGameManager, host::Kept(&MoreGameManager::mBufferPlayerPrefsKey))

  void OnWake() override;
  void OnDestroyed() override;

  // Runs once per run; later calls do nothing.
  void Setup(const std::string& apiKey, const std::string& deviceInfoJson,
             std::shared_ptr<host::ui::Texture> appIcon,
             std::function<void(const std::string&)> presentStoreProductViewCallback,
             std::function<void(const std::string&)> installApkCallback,
             std::function<void(bool)> showFullScreenAdsCallback);
  // The same with the API key of the settings.
  void Setup(const std::string& deviceInfoJson, std::shared_ptr<host::ui::Texture> appIcon,
             std::function<void(const std::string&)> presentStoreProductViewCallback,
             std::function<void(const std::string&)> installApkCallback,
             std::function<void(bool)> showFullScreenAdsCallback) override;

  // The site that may be shown now for a format: the named one when it is
  // Completed with that format; for "" the first such site in order.
  MoreGameGroup* GetValidMoreGame(const std::string& site, MoreGameFormat format) const;
  bool IsNativeReady(const std::string& site = "") const;
  bool IsSplashReady(const std::string& site = "") const;
  bool IsRewardVideoReady(const std::string& site = "") const;
  bool IsInterstitialReady(const std::string& site = "") const;

  // The native card: the template at templatePath instantiated under parent
  // with the site's ad in it; null (nothing made) while a card is up or no
  // ad of the site is ready.
  static constexpr const char* kNativeTemplate = "Prefabs/MoreGameNativeTemplate";
  MoreGameViewNative* ShowNativeWithSite(const std::string& site, const std::string& templatePath,
                                         host::GameObject* parent);
  MoreGameViewNative* ShowNativeWithSite(const std::string& site, host::GameObject* parent);
  MoreGameViewNative* ShowNative(host::GameObject* parent);
  MoreGameViewNative* ShowNative(const std::string& templatePath, host::GameObject* parent);
  // The card in an existing node, which is shown; without a ready ad (or
  // with a card up) the node is hidden and null returned.
  MoreGameViewNative* ShowNativeInNode(const std::string& site, host::GameObject* node);
  MoreGameViewNative* ShowNativeInNode(host::GameObject* node);
  // Closes the card that is up.
  void HideNative();

  // Shows a ready splash and hands it closeCallback; without one (or with a
  // splash up) calls closeCallback at once.
  void ShowSplashWithSite(const std::string& site, std::function<void()> closeCallback);
  void ShowSplash(std::function<void()> closeCallback) override;

  // The full-screen video ads. closeCallback(earned) runs when the rewarded
  // video closes; without a ready ad (or with a video up) at once, false.
  void ShowRewardVideoWithSite(const std::string& site, std::function<void(bool)> closeCallback);
  void ShowRewardVideo(std::function<void(bool)> closeCallback);
  // closeCallback runs when the interstitial closes, or at once without one.
  void ShowInterstitialWithSite(const std::string& site, std::function<void()> closeCallback);
  void ShowInterstitial(std::function<void()> closeCallback);

  // The handlers of the views' events.
  void OnTrackDisplay(MoreGameGroup* site);
  void OnTrackClick(MoreGameGroup* site);
  void OnTrackClosed(MoreGameGroup* site);
  void OnTrackFeedback(MoreGameGroup* site, const std::string& text);

  // Reads a launch reply: adds the sites it names that are not known yet.
  // A refusal or a reply that does not read is logged; nothing is retried.
  void ReadLaunchReply(const std::string& body);

  // Rewrites the stored buffer from the Completed sites.
  void UpdateBuffer();
  // Starts the launch request again (a delayed call by name).
  void OnLaunch();

  // The request headers, in the order they are sent.
  const host::HttpHeaders& httpHeader() const { return httpHeader_; }
  const host::Json& deviceInfo() const { return *deviceInfo_; }
  const std::shared_ptr<host::ui::Texture>& appIcon() const { return appIcon_; }
  bool hasSetup() const { return mHasSetup; }
  const std::string& bufferKey() const { return mBufferPlayerPrefsKey; }
  int nextFetchDelay() const { return mNextFetchDelay; }
  // The cache folder (persistent data folder + "/MoreGame"), made when
  // missing; empty when the engine has no data folder.
  std::filesystem::path moreGamePath() const;
  // Every known site, in the order they became known.
  const std::vector<std::pair<std::string, host::Handle<MoreGameGroup>>>& adGroups() const {
    return mAdGroups;
  }
  MoreGameGroup* FindGroup(const std::string& site) const;

  // Host callbacks handed over by Setup.
  std::function<void(const std::string&)> onPresentStoreProductView;
  std::function<void(const std::string&)> onInstallApk;
  std::function<void(bool)> onShowFullScreenAds;

 private:
  void LoadBuffer();
  host::Sequence Launch();
  host::Sequence TrackMoreGame(MoreGameGroup* site, std::string api, std::string content);
  MoreGameGroup* AddGroup(const std::string& name);

  host::HttpHeaders httpHeader_;
  std::unique_ptr<host::Json> deviceInfo_;
  std::shared_ptr<host::ui::Texture> appIcon_;
  bool mHasSetup = false;
  int mNextFetchDelay = 2;
  std::string mBufferPlayerPrefsKey;
  std::vector<std::pair<std::string, host::Handle<MoreGameGroup>>> mAdGroups;
};

// Registers the cross-promotion component types by name; safe to call more
// than once.
void RegisterCrossPromotionComponents();

// Makes the facade's cross-promotion client (installed at start-up).
class MoreGameManagerFactory : public CrossPromotionFactory {
 public:
  std::unique_ptr<host::Component> CreateClient() override;
};
