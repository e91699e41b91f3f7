#pragma once
// The client of the maker's cross-promotion server: one per run, a component
// on the platform facade's persistent object (the facade attaches it by its
// registered type name). The server address and the API key are settings:
//   TILETOWN_MOREGAME_SERVER   base address (scheme and host)
//   TILETOWN_MOREGAME_API_KEY  the key sent with every request; never logged
//
// This first form keeps what Setup is given and builds the request headers;
// it knows no ad sites yet, so no ad is ever ready and ShowSplash calls back
// at once.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "crosspromo/more_game_types.h"
#include "framework/platform/cross_promotion_client.h"
#include "host/component.h"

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

  // A ready splash ad of that site ("" for any site).
  bool IsSplashReady(const std::string& site = "") const;
  // Shows a ready splash and hands it closeCallback; without one calls
  // closeCallback at once.
  void ShowSplashWithSite(const std::string& site, std::function<void()> closeCallback);
  void ShowSplash(std::function<void()> closeCallback) override;

  // The request headers, in the order they are sent.
  const std::vector<std::pair<std::string, std::string>>& httpHeader() const { return httpHeader_; }
  const nlohmann::json& deviceInfo() const { return deviceInfo_; }
  const std::shared_ptr<host::ui::Texture>& appIcon() const { return appIcon_; }
  bool hasSetup() const { return mHasSetup; }

  // Host callbacks handed over by Setup.
  std::function<void(const std::string&)> onPresentStoreProductView;
  std::function<void(const std::string&)> onInstallApk;
  std::function<void(bool)> onShowFullScreenAds;

 private:
  std::vector<std::pair<std::string, std::string>> httpHeader_;
  nlohmann::json deviceInfo_ = nlohmann::json::object();
  std::shared_ptr<host::ui::Texture> appIcon_;
  bool mHasSetup = false;
  int mNextFetchDelay = 2;
  std::string mBufferPlayerPrefsKey;
};

// Registers the cross-promotion component types by name; safe to call more
// than once.
void RegisterCrossPromotionComponents();

// Makes the facade's cross-promotion client (installed at start-up).
class MoreGameManagerFactory : public CrossPromotionFactory {
 public:
  std::unique_ptr<host::Component> CreateClient() override;
};
